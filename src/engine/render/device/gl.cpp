/*
 * Wraps OpenGL programs, meshes, textures and render targets in owners that make their objects
 * when constructed and delete them only while their context still lives. Meshes and textures reach
 * the device lazily: GpuMesh::Of and GpuTexture::Bind make a copy at first use, store it in the
 * mesh or texture itself, and make it anew once the context has changed. Later binds of a texture
 * send just the rows marked as changed. Render targets pick textures or renderbuffers by kind and
 * sample count, and copy to one another or to the window, framebuffer 0.
 */
#include "engine/render/device/gl.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace sixfold {
namespace {

// Compiles one stage from a source that holds both. The version line has to come first in the
// text, so the defines follow it. VARYING becomes `out` for the vertex stage and `in` for the
// other, which lets one declaration serve both. Throws with the driver's log, cut to what fits the
// buffer.
GLuint Compile(GLenum stage, const std::string& defines, const char* source) {
    const std::string text =
        "#version 300 es\nprecision highp float;\n" + defines +
        (stage == GL_VERTEX_SHADER ? "#define VERTEX\n#define VARYING out\n" : "#define VARYING in\n") + source;
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    throw std::runtime_error(std::string("the graphics driver refused a shader: ") + log.data());
}

void SetSampling(GLint shrink, GLint enlarge, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrink);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, enlarge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// OpenGL takes offsets into a bound buffer as pointers.
const void* AsOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

/// The next level of a mipmap: each pixel the average of the block it covers, half as wide and high.
Image Halved(const Image& image) {
    // A side of 1 stays 1 while the other goes on shrinking, as in 8x1 to 4x1.
    Image half(std::max(image.width / 2, 1), std::max(image.height / 2, 1));
    for (int y = 0; y < half.height; ++y) {
        // Block edges come from whole-number division, so blocks meet without gaps or overlap even
        // for odd sizes: 5 rows halve to 2, from blocks 0..2 and 2..5.
        const int top = y * image.height / half.height, bottom = (y + 1) * image.height / half.height;
        for (int x = 0; x < half.width; ++x) {
            const int left = x * image.width / half.width, right = (x + 1) * image.width / half.width;
            std::array<int, 4> sum{};
            for (int from = top; from < bottom; ++from) {
                for (int across = left; across < right; ++across) {
                    for (int channel = 0; channel < 4; ++channel) sum[channel] += image.At(across, from)[channel];
                }
            }
            const int count = (bottom - top) * (right - left);
            // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives
            // 12 / 4 = 3 instead of 2.
            for (int channel = 0; channel < 4; ++channel)
                half.At(x, y)[channel] = std::uint8_t((sum[channel] + count / 2) / count);
        }
    }
    return half;
}

void SendLevel(int level, const Image& image) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
}

/// Sends the smaller levels of a mipmap below `image`, down to a single pixel. The driver could make them, but a
/// software one first builds a shader for it, which takes longer than all the averaging.
void SendSmallerLevels(const Image& image) {
    Image smaller;
    int level = 0;
    // From the second turn on, `above` points at `smaller` itself. That works because Halved
    // returns a separate image before the assignment replaces the one it read. An 8x2 image sends
    // 4x1, 2x1 and 1x1 as levels 1 to 3; a single pixel sends nothing.
    for (const Image* above = &image; above->width > 1 || above->height > 1; above = &smaller) {
        smaller = Halved(*above);
        SendLevel(++level, smaller);
    }
}

// Attaches to the framebuffer bound at the time, so the target's own must be bound first. A sample
// count of 1 is passed as 0, which asks for ordinary storage.
void AttachBuffer(GLuint buffer, GLenum point, GLenum format, int width, int height, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, buffer);
}

} // namespace

Program::Program(const std::string& defines, const char* source) : id_(glCreateProgram()) {
    for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
        const GLuint shader = Compile(stage, defines, source);
        glAttachShader(id_, shader);
        // Only marks the shader for deletion; being attached, it lives until the program goes.
        glDeleteShader(shader);
    }
    glLinkProgram(id_);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("the graphics driver could not link a shader");
}

Program::~Program() {
    // A later context may give the same number to another object, which a late delete would
    // destroy. The other owners check for the same reason.
    if (IsCurrent()) glDeleteProgram(id_);
}

// Sets values on the program in use, so Use must come first. Four floats make one vec4: the 24
// floats of two bones are sent as 6.
void Program::Set(const char* name, std::span<const float> values) {
    glUniform4fv(Location(name), GLsizei(values.size() / 4), values.data());
}

GLint Program::Location(const char* name) {
    const auto [entry, added] = locations_.try_emplace(name);
    // Asks the driver once for each name. A uniform that this variant lacks gives -1, which is
    // remembered too; OpenGL ignores values set there, so callers need not know which uniforms a
    // variant has.
    if (added) entry->second = glGetUniformLocation(id_, name);
    return entry->second;
}

GpuMesh::GpuMesh(std::size_t vertexSize, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &layout_);
    glGenBuffers(buffers_.size(), buffers_.data());
    // The vertex array must be bound before the buffers: it records the index buffer, and each
    // attribute records the vertex buffer bound when its pointer is set. An attribute's place in
    // the list is its location in the shader.
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    GLuint index = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index++, attribute.size, attribute.type, attribute.normalized, GLsizei(vertexSize),
                              AsOffset(attribute.offset));
    }
}

GpuMesh::~GpuMesh() {
    if (!IsCurrent()) return;
    glDeleteVertexArrays(1, &layout_);
    glDeleteBuffers(buffers_.size(), buffers_.data());
}

const GpuMesh& GpuMesh::Of(const Mesh& mesh) {
    // A copy is reused for as long as its context lasts, without comparing it to the mesh's
    // present vertices.
    if (mesh.gpu && mesh.gpu->IsCurrent()) return *mesh.gpu;
    // Both byte attributes are normalized, so bone 3 reaches the shader as 3 / 255, just as a
    // color channel would.
    const std::initializer_list<Attribute> attributes{{3, GL_FLOAT, false, offsetof(Vertex, position)},
                                                      {3, GL_FLOAT, false, offsetof(Vertex, normal)},
                                                      {4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
                                                      {4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, bone)}};
    mesh.gpu = std::make_shared<GpuMesh>(sizeof(Vertex), attributes);
    mesh.gpu->Send(mesh.vertices, mesh.indices, GL_STATIC_DRAW);
    return *mesh.gpu;
}

void GpuMesh::TakeOver(Mesh& mesh) {
    // Has to run before the vectors are emptied, as it may send them now. Assigning new vectors
    // gives their memory back, which clear() need not do.
    Of(mesh);
    mesh.vertices = std::vector<Vertex>();
    mesh.indices = std::vector<std::uint32_t>();
}

void GpuMesh::Send(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage) {
    // Brings the index buffer along, but the vertex buffer's binding is not part of the vertex
    // array and is made separately.
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
    indexCount_ = indices.size();
}

void GpuMesh::Draw(std::size_t firstIndex, std::size_t count) const {
    glBindVertexArray(layout_);
    // The offset is in bytes: starting at index 6 means byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, AsOffset(firstIndex * sizeof(std::uint32_t)));
}

// Leaves the new texture bound to the active unit, which Bind relies on when it returns straight
// after making one.
GpuTexture::GpuTexture(const Texture& texture) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    SendLevel(0, texture.Pixels());
    switch (texture.sampling_) {
    case Texture::Sampling::Smooth: SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE); break;
    case Texture::Sampling::Sharp: SetSampling(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE); break;
    case Texture::Sampling::Tiled:
        // This filter reads the smaller levels, and a texture lacking them counts as incomplete
        // and samples as black. The other filters need level 0 alone.
        SetSampling(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT);
        SendSmallerLevels(texture.Pixels());
        break;
    }
}

GpuTexture::~GpuTexture() {
    if (IsCurrent()) glDeleteTextures(1, &id_);
}

void GpuTexture::Bind(const Texture& texture) {
    // Takes the range of changed rows and leaves an empty one, from Height() to 0, behind. This
    // happens before the copy is checked, since a new copy sends the whole image anyway. Both ends
    // are kept within the image: rows 10 to 20 of 256 send ten full rows.
    const int from = std::max(std::exchange(texture.changedFrom_, texture.Height()), 0);
    const int to = std::min(std::exchange(texture.changedTo_, 0), texture.Height());
    glActiveTexture(GL_TEXTURE0);
    if (!texture.gpu_ || !texture.gpu_->IsCurrent()) {
        texture.gpu_ = std::make_shared<GpuTexture>(texture);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture.gpu_->id_);
    if (from >= to) return;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, texture.Width(), to - from, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.Pixels().At(0, from));
}

// Leaves its framebuffer bound and its texture on unit 0. With one sample, color goes to a texture
// that shaders can read; with more, it goes to a renderbuffer and has to be copied out through
// CopyTo or CopyAreaTo.
RenderTarget::RenderTarget(Kind kind, int width, int height, int samples)
    : kind_(kind), width_(width), height_(height), samples_(samples) {
    glGenFramebuffers(1, &frame_);
    glGenRenderbuffers(buffers_.size(), buffers_.data());
    glGenTextures(1, &texture_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    BindTexture(0);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);

    if (kind == Kind::Shadow) {
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, width, height);
        // Makes a lookup compare a given depth with the stored one and return the result, not the
        // depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        return;
    }
    AttachBuffer(buffers_[0], GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, width, height, samples);
    if (samples > 1) {
        AttachBuffer(buffers_[1], GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
        return;
    }
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
}

RenderTarget::~RenderTarget() {
    if (!IsCurrent()) return;
    glDeleteFramebuffers(1, &frame_);
    glDeleteRenderbuffers(buffers_.size(), buffers_.data());
    glDeleteTextures(1, &texture_);
}

RenderTarget& RenderTarget::Fit(std::unique_ptr<RenderTarget>& target, Kind kind, int width, int height, int samples) {
    // The kind is not compared, so a pointer has to stay with one kind. Replacing the target ends
    // references to the old one and changes the bound framebuffer, so callers bind explicitly
    // afterwards.
    if (!target || target->width_ != width || target->height_ != height || target->samples_ != samples) {
        target = std::make_unique<RenderTarget>(kind, width, height, samples);
    }
    return *target;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::BindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

// Leaves both framebuffer bindings changed. The scissor test cuts this copy as well, so it must be
// off for a whole one. Copying from several samples to one resolves them.
void RenderTarget::CopyTo(const RenderTarget* other) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other ? other->frame_ : 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                      kind_ == Kind::Shadow ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::CopyAreaTo(const RenderTarget* other, int x, int y, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other ? other->frame_ : 0);
    // Uses the same box on both sides, as OpenGL requires when the source has several samples.
    glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

namespace {

Image ReadFramebuffer(GLuint frame, int width, int height) {
    Image image(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL delivers the lowest row first, so rows are swapped end for end. Of 5 rows, 0 trades
    // with 4 and 1 with 3, and the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(image.At(0, y), image.At(0, y + 1), image.At(0, height - 1 - y));
    }
    return image;
}

} // namespace

// Needs a target with one sample, since glReadPixels refuses a multisampled framebuffer.
Image RenderTarget::Read() const { return ReadFramebuffer(frame_, width_, height_); }

Image RenderTarget::ReadWindow(int width, int height) { return ReadFramebuffer(0, width, height); }

} // namespace sixfold
