#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <span>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

// Owners of OpenGL objects. Meshes and textures can outlive the context they were sent to, so each owner remembers
// its context and leaves a later one alone.
namespace sixfold {

class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    /// Every resource made so far went with its context.
    static void ContextEnded() { ++currentContext_; }

protected:
    GpuResource() = default;
    ~GpuResource() = default;
    bool IsCurrent() const { return context_ == currentContext_; }

private:
    static inline int currentContext_ = 0;
    int context_ = currentContext_;
};

class Program : GpuResource {
public:
    /// `source` holds both stages, under `#ifdef VERTEX` and `#else`.
    Program(const std::string& defines, const char* source);
    ~Program();

    void Use() const { glUseProgram(id_); }
    // `name` must be a literal: locations are remembered by its address.
    void Set(const char* name, int value) { glUniform1i(Location(name), value); }
    void Set(const char* name, Vec3 value) { glUniform3f(Location(name), value.x, value.y, value.z); }
    void Set(const char* name, Color value) { glUniform4f(Location(name), value.r, value.g, value.b, value.a); }
    void Set(const char* name, float x, float y, float z, float w) { glUniform4f(Location(name), x, y, z, w); }
    void Set(const char* name, const Mat4& value) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m.data()); }
    /// An array of `vec4`.
    void Set(const char* name, std::span<const float> values);

private:
    GLint Location(const char* name);

    GLuint id_ = 0;
    std::map<const char*, GLint> locations_;
};

/// Indexed triangles on the device.
class GpuMesh : GpuResource {
public:
    struct Attribute {
        int size;
        GLenum type;
        bool normalized;
        std::size_t offset;
    };

    GpuMesh(std::size_t vertexSize, std::initializer_list<Attribute> attributes);
    ~GpuMesh();

    /// The mesh's copy, sent now if need be.
    static const GpuMesh& Of(const Mesh& mesh);
    /// Sends the mesh and frees its own triangles, for one that will not outlive the context.
    static void TakeOver(Mesh& mesh);

    template <class V> void Send(const std::vector<V>& vertices, std::span<const std::uint32_t> indices, GLenum usage) {
        Send(std::as_bytes(std::span(vertices)), indices, usage);
    }
    void Draw() const { Draw(0, indexCount_); }
    void Draw(std::size_t firstIndex, std::size_t count) const;

private:
    void Send(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage);

    GLuint layout_ = 0;
    std::array<GLuint, 2> buffers_{};
    std::size_t indexCount_ = 0;
};

class GpuTexture : GpuResource {
public:
    explicit GpuTexture(const Texture& texture);
    ~GpuTexture();

    /// Binds to the first texture unit, after sending what has changed.
    static void Bind(const Texture& texture);

private:
    GLuint id_ = 0;
};

class RenderTarget : GpuResource {
public:
    enum class Kind { ColorAndDepth, Shadow };

    RenderTarget(Kind kind, int width, int height, int samples = 1);
    ~RenderTarget();

    /// Replaces `target` unless it is like this already.
    static RenderTarget& Fit(std::unique_ptr<RenderTarget>& target, Kind kind, int width, int height, int samples = 1);

    /// Draws go to the whole of it from now on.
    void Bind() const;
    /// Only for a target with one sample.
    void BindTexture(int unit) const;
    /// Null is the window.
    void CopyTo(const RenderTarget* other) const;
    /// Only the pixels of one area, in pixels from the lower left, to the same place in a picture of this size; null is
    /// the window.
    void CopyAreaTo(const RenderTarget* other, int x, int y, int width, int height) const;
    Image Read() const;
    static Image ReadWindow(int width, int height);

private:
    Kind kind_;
    int width_;
    int height_;
    int samples_;
    GLuint frame_ = 0;
    GLuint texture_ = 0;
    std::array<GLuint, 2> buffers_{};
};

} // namespace sixfold
