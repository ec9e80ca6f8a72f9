// Reaching a system: one way (Engine::GetSystem), one system per type, one engine at a time.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace {

// Records its input hook in a list owned by the test. The pointer is not owning, so the list must
// outlive the frames that run the system.
class First : public engine::EngineSystem {
 public:
  explicit First(std::vector<std::string>* order) : order_(order) {}
  void OnInput() override { order_->push_back("First"); }

 private:
  std::vector<std::string>* order_;
};

class Second : public engine::EngineSystem {
 public:
  explicit Second(std::vector<std::string>* order) : order_(order) {}
  void OnInput() override { order_->push_back("Second"); }

 private:
  std::vector<std::string>* order_;
};

}  // namespace

TEST(SystemRegistry, ASystemIsFoundByItsTypeAndHooksRunInTheOrderAdded) {
  // Declared before the engine and so destroyed after it, which keeps the systems' pointers to it
  // valid throughout.
  std::vector<std::string> order;
  engine::Engine engine;
  EXPECT_EQ(engine.GetSystem<First>(), nullptr) << "none before it is added";
  // Second goes in before First, so the order checked below can only come from the order of
  // adding.
  Second& second = engine.AddSystem(std::make_unique<Second>(&order));
  First& first = engine.AddSystem(std::make_unique<First>(&order));
  EXPECT_EQ(engine.GetSystem<First>(), &first);
  EXPECT_EQ(engine.GetSystem<Second>(), &second);
  EXPECT_EQ(engine::Engine::Current().GetSystem<First>(), &first);
  engine.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"Second", "First"}));
}

TEST(SystemRegistry, ASecondSystemOfATypeIsAnErrorAndTheFirstStays) {
  std::vector<std::string> order;
  engine::Engine engine;
  First& first = engine.AddSystem(std::make_unique<First>(&order));
  try {
    engine.AddSystem(std::make_unique<First>(&order));
    FAIL() << "a second First was taken";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Failed to add a First: the engine has one already.");
  }
  EXPECT_EQ(engine.GetSystem<First>(), &first);
  engine.Frame();
  EXPECT_EQ(order, std::vector<std::string>{"First"}) << "only one First runs";
  // No Second has been added here, so the refusal is due to the null pointer and not to a
  // duplicate. The more specific exception type tells the two apart.
  EXPECT_THROW(engine.AddSystem(std::unique_ptr<Second>()), std::invalid_argument);
}

TEST(SystemRegistry, ASecondEngineIsAnErrorAndSystemsDieWithTheirEngine) {
  std::vector<std::string> order;
  {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<First>(&order));
    // The constructor itself throws, so no second engine comes into being and the current one is
    // not replaced.
    EXPECT_THROW(engine::Engine another, std::logic_error);
    EXPECT_EQ(&engine::Engine::Current(), &engine) << "the first engine still runs";
  }
  // With no engine left, one accessor answers null and the other throws; callers choose by whether
  // they can do without an engine.
  EXPECT_EQ(engine::Engine::CurrentOrNull(), nullptr);
  EXPECT_THROW(engine::Engine::Current(), std::logic_error);
  engine::Engine fresh;
  EXPECT_EQ(fresh.GetSystem<First>(), nullptr) << "a new engine starts without the old one's systems";
}

namespace {

// Both back ends inherit the SystemInterface alias, so both are registered under Service. That
// shared key is what makes them clash, though their own types differ.
class Service : public engine::EngineSystem {
 public:
  using SystemInterface = Service;
};
class DesktopService : public Service {};
class FakeService : public Service {};

}  // namespace

TEST(SystemRegistry, ABackEndIsFoundUnderItsInterfaceAndTwoBackEndsOfOneInterfaceClash) {
  engine::Engine engine;
  DesktopService& desktop = engine.AddSystem(std::make_unique<DesktopService>());
  EXPECT_EQ(engine.GetSystem<Service>(), &desktop);
  EXPECT_EQ(engine.GetSystem<DesktopService>(), &desktop);
  // The place for Service is taken, but by another back end: a lookup by concrete type must check
  // what is really stored there instead of casting it blindly.
  EXPECT_EQ(engine.GetSystem<FakeService>(), nullptr);
  // FakeService itself was never added; the clash comes from the interface alone.
  EXPECT_THROW(engine.AddSystem(std::make_unique<FakeService>()), std::logic_error);
  EXPECT_EQ(engine.GetSystem<Service>(), &desktop) << "the first back end stays";
  EXPECT_EQ(engine.GetSystem<FakeService>(), nullptr) << "a refused back end leaves no trace";
}
