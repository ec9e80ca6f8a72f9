/*
 * Adds, finds and removes views by name through UIViewManager, and checks what stays registered
 * and what is destroyed. The fixture registers two panel templates and one without a view
 * component, and puts a root object in the scene. Tests hold the handle that AddView returns,
 * which reads as false once its view is gone; after a removal they run a frame before looking at
 * it.
 */
#include "game/ui/UIViewManager.h"

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace {

class PanelView : public UIView {};
// Has no template of its own: it serves only to ask for an existing entry under the wrong type.
class OtherView : public UIView {};

/// Notes what its creation hook could see.
struct Seen : UIView {
  // Static, so the test can read what the hook saw without going through the view itself.
  static inline std::string name;
  // Starts as true, so the test's check for false fails if the hook never ran.
  static inline bool hadParent = true;
  void OnCreate() override {
    UIView::OnCreate();
    name = GetGameObject().Name();
    hadParent = GetTransform().Parent() != nullptr;
  }
};

class UIViewManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    RegisterView<PanelView>("Panel");
    // The same type under a second name: entries are told apart by name, so both can exist at
    // once.
    RegisterView<PanelView>("Panel2");
    // With no builder the template makes an object without a view component, which is the case
    // where the template is found but the script is not.
    engine::Resources::Register<engine::Template>(
        "UI/Views/Bare", engine::Template::Make<engine::RectTransform>("Bare", nullptr));
    engine::GameObject::Create("RootUI");
  }
  UIViewManager& views = UIViewManager::Instance();
};

TEST_F(UIViewManagerTest, AddingTwiceReturnsTheSameViewLogsExistAndKeepsTheManagedFlag) {
  auto a = views.AddView<PanelView>("Panel", true);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetGameObject().Name(), "Panel") << "named without (Clone)";
  EXPECT_EQ(a->GetTransform().Parent(), &*views.rootUI());
  auto b = views.AddView<PanelView>("Panel", false);
  EXPECT_EQ(a.Get(), b.Get());
  // The flag given at the first add stands; the second call's false is ignored.
  EXPECT_TRUE(b->managedFlag);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "exist:Panel"));
  EXPECT_EQ(views.GetView<PanelView>("Panel").Get(), a.Get());
  EXPECT_FALSE(views.GetView<OtherView>("Panel")) << "an entry of another type reads as none";
}

TEST_F(UIViewManagerTest, RemoveViewLeavesAnUnmanagedViewUnlessForced) {
  auto v = views.AddView<PanelView>("Panel", false);
  // Without force the managed flag decides, and this view was added as unmanaged, so both the
  // object and its entry have to survive.
  views.RemoveView(v.Get(), false);
  Frames(1);
  EXPECT_TRUE(v);
  EXPECT_EQ(views.GetView<PanelView>("Panel").Get(), v.Get());
  views.RemoveView(v.Get(), true);
  Frames(1);
  EXPECT_FALSE(v);
  EXPECT_FALSE(views.GetView<PanelView>("Panel"));
}

TEST_F(UIViewManagerTest, DestroyAllRemovesOnlyManagedViewsAndANewAddMakesAFreshOne) {
  auto kept = views.AddView<PanelView>("Panel", false);
  auto gone = views.AddView<PanelView>("Panel2", true);
  views.DestroyAll();
  Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  // The entry goes together with the view; otherwise the add below would return the old one.
  EXPECT_FALSE(views.GetView<PanelView>("Panel2"));
  auto fresh = views.AddView<PanelView>("Panel2", true);
  ASSERT_TRUE(fresh);
  views.DestroyAll();  // only unmanaged left after this frame
  Frames(1);
  // Panel2 is gone by now, so this call meets only the unmanaged view and has to leave it alone.
  views.DestroyAll();
  Frames(1);
  EXPECT_TRUE(kept);
}

TEST_F(UIViewManagerTest, MissingTemplateOrComponentLogsAndRegistersNothing) {
  EXPECT_FALSE(views.AddView<PanelView>("Nowhere", true));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIView prefab not found : Nowhere"));
  // Here the template exists, so an object is made before its missing component is noticed. That
  // is why this failure leaves an object behind.
  EXPECT_FALSE(views.AddView<PanelView>("Bare", true));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIView script not found : Bare"));
  // Asked for as the base type, so an entry holding any kind of view would be found.
  EXPECT_FALSE(views.GetView<UIView>("Bare"));
  engine::GameObject* stray = engine::SceneManager::FindActiveObject("Bare");
  ASSERT_NE(stray, nullptr) << "the made object stays in the scene";
  EXPECT_EQ(stray->GetTransform().Parent(), nullptr) << "unparented";
}

TEST_F(UIViewManagerTest, ShowFalseHidesAndStopsInputButKeepsTheObjectActive) {
  auto v = views.AddView<PanelView>("Panel", true);
  v->Show(false);
  EXPECT_TRUE(v->GetGameObject().ActiveSelf());
  EXPECT_EQ(v->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(v->canvasGroup->interactable);
  EXPECT_FALSE(v->canvasGroup->blocksRaycasts);
  v->Show(true);
  EXPECT_EQ(v->canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(v->canvasGroup->blocksRaycasts);
}

TEST_F(UIViewManagerTest, ViewCreationHookRunsBeforeNameAndParentAreSet) {
  RegisterView<Seen>("Seen");
  views.AddView<Seen>("Seen", true);
  // The hook still sees the name given to a template's copy; AddView sets the plain name and the
  // parent afterwards. Code in OnCreate therefore can't rely on either.
  EXPECT_EQ(Seen::name, "Seen(Clone)");
  EXPECT_FALSE(Seen::hadParent);
}

TEST_F(UIViewManagerTest, ANameWhoseViewWasDestroyedOutsideTheRegistryCanBeAddedAgain) {
  auto v = views.AddView<PanelView>("Panel", true);
  // Destroyed directly, without RemoveView, so the manager is not told. The next add must not take
  // the dead entry for an existing view.
  engine::Destroy(v->GetGameObject());
  Frames(1);
  auto again = views.AddView<PanelView>("Panel", true);
  EXPECT_TRUE(again);
}

}  // namespace
