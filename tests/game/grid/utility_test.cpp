/*
 * Checks the helpers that change a whole object tree, and where layer numbers come from. The tree
 * has a bare Child between Root and Leaf, so a change seen on Leaf proves that a helper goes down
 * more than one level. Root has the same components as Leaf and shows that the starting object is
 * left alone.
 */
#include "game/grid/utility.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/grid/layer_manager.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

class SceneHelpersTest : public EngineTest {
protected:
    SceneHelpersTest() {
        LoadObjects(R"(
Root:
  BoxCollider: {}
  MeshRenderer: {material: Tile Normal}
  children:
    Child: {children: {Leaf: {BoxCollider: {}, MeshRenderer: {material: Tile Normal}}}})");
        root = FindObject("Root");
        leaf = FindObject("Leaf");
    }

    static Shader ShaderOf(Ref<Object> object) { return object->Get<MeshRenderer>()->GetMaterial().shader; }

    Ref<Object> root;
    Ref<Object> leaf;
};

TEST_F(SceneHelpersTest, RecursiveHelpersLeaveTheRootAlone) {
    Utility::SetLayerRecursively(root, 5);
    Utility::DisableColliderRecursively(root);
    EXPECT_EQ(root->layer, 0);
    EXPECT_EQ(leaf->layer, 5);
    EXPECT_FALSE(leaf->Get<Collider>()->IsEnabled());

    Utility::DestroyColliderRecursively(root);
    // Destroyed components are looked for after a step.
    Step();
    EXPECT_TRUE(root->Get<Collider>()->IsEnabled());
    EXPECT_FALSE(leaf->Get<Collider>());

    root->SetLocalScale({2, 2, 2});
    leaf->SetLocalScale({1, 3, 1});
    // Scales multiply down the tree: 2 times 1, 3 and 1.
    EXPECT_EQ(Utility::GetWorldScale(leaf), (Vec3{2, 6, 2}));

    // With the root switched off the leaf is already inactive, so the helper leaves the leaf's own
    // flag as it was. A null object is accepted.
    root->SetActive(false);
    Utility::SetActive(leaf, false);
    Utility::SetActive(nullptr, true);
    EXPECT_TRUE(leaf->IsActiveSelf());
}

TEST_F(SceneHelpersTest, AShaderSwapSparesSharedMaterialsAndCanBeUndone) {
    // The returned list records the materials as they were and is what makes the undo possible.
    MatShaderList before = Utility::SetMat2AdditiveRecursively(root);
    Utility::SetAdditiveMatColorRecursively(root, kRed);
    EXPECT_EQ(ShaderOf(leaf), Shader::Additive);
    EXPECT_EQ(leaf->Get<MeshRenderer>()->GetMaterial().tint, kRed);
    // Root and Leaf name the same material, so the swap must not write to the shared one, or Root
    // would change too.
    EXPECT_EQ(ShaderOf(root), Shader::Unlit);

    Utility::DebugLog(before);
    Utility::ResetMatRecursively(root, before);
    EXPECT_EQ(ShaderOf(leaf), Shader::Unlit);
    // Resetting uses up the record, so a list serves for one undo.
    EXPECT_TRUE(before.mats.empty());

    Utility::SetMat2AdditiveRecursively2(root);
    EXPECT_EQ(ShaderOf(leaf), Shader::Additive) << "the same swap, unrecorded";

    Utility::SetMat2DiffuseRecursively(root);
    EXPECT_EQ(ShaderOf(leaf), Shader::Lit);
}

TEST_F(SceneHelpersTest, LayerNumbersComeFromTheContentOnceAManagerWakes) {
    // 27 is the built-in number, used as long as no manager has woken. The manager replaces it
    // with 30 from the content, and Restart brings 27 back.
    EXPECT_EQ(LayerManager::GetLayerUnit(), 27);
    root->Add<LayerManager>();
    const std::vector layers{LayerManager::GetLayerUI(),     LayerManager::GetLayerUnit(),
                             LayerManager::GetLayerUnitAI(), LayerManager::GetLayerUnitAIInvisible(),
                             LayerManager::GetLayerTile(),   LayerManager::GetLayerObstacle()};
    EXPECT_EQ(layers, (std::vector{31, 30, 29, 28, 8, 9}));
    Restart();
    EXPECT_EQ(LayerManager::GetLayerUnit(), 27);
}

} // namespace
} // namespace sixfold
