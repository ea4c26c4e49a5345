/*
 * Checks how messages sent through the facade reach their receivers: a registered command takes a
 * name over completely, otherwise the listening views get it in the order they registered.
 * Commands and views append a line to a shared event list, and the tests compare that list after
 * each send. The fixture clears it before each test, and tests that send several times clear it in
 * between. The last test covers only the text form of Message.
 */
#include <gtest/gtest.h>

#include "framework/core/Base.h"
#include "framework/core/Controller.h"
#include "framework/core/Message.h"
#include "framework/core/TesselAppFacade.h"
#include "unit/framework/FrameworkFixture.h"

namespace TesselFramework {
namespace {

// Commands are registered by type, so a test holds no command instance to inspect. A global list
// lets commands and views record into one sequence.
std::vector<std::string> g_events;

class RecordingCommand : public ControllerCommand {
public:
    void Execute(const IMessage& m) override { g_events.push_back("command:" + m.Name()); }
};

class FailingCommand : public ControllerCommand {
public:
    void Execute(const IMessage&) override {
        // The controller's lock must be free while commands run.
        Controller::Instance().RegisterCommand("FromInside", CommandType::Of<RecordingCommand>());
        // Thrown after the registration, so the test can check both that the error reaches the
        // sender and that FromInside was registered.
        throw std::runtime_error("command failed");
    }
};

class NotACommand {};

class RecordingView : public View {
public:
    void OnMessage(const IMessage& m) override { g_events.push_back(GetSceneObject()->GetName() + ":" + m.Name()); }
    void Listen(const std::vector<std::string>& names) { RegisterMessage(this, names); }
    void Stop(const std::vector<std::string>& names) { RemoveMessage(this, names); }
};

class ControllerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        g_events.clear();
    }
    RecordingView* MakeView(const std::string& name) {
        return engine->CreateSceneObject(name)->AddComponent<RecordingView>();
    }
};

TEST_F(ControllerTest, CommandsShadowViewsAndViewsRunInRegistrationOrder) {
    auto& facade = TesselAppFacade::Instance();
    auto* a = MakeView("A");
    auto* b = MakeView("B");
    // B listens first although A was created first, which tells registration order from creation
    // order. The doubled name must still deliver only once.
    b->Listen({"Ping", "Ping"});
    a->Listen({"Ping"});
    a->Listen({"Ping", "Pong"});  // a name already listened to adds no entry
    facade.SendMessageCommand("Ping");
    EXPECT_EQ(g_events, (std::vector<std::string>{"B:Ping", "A:Ping"}));

    g_events.clear();
    // Both views are still listening to Ping here, yet only the command runs.
    facade.RegisterCommand("Ping", CommandType::Of<RecordingCommand>());
    facade.SendMessageCommand("Ping");
    EXPECT_EQ(g_events, (std::vector<std::string>{"command:Ping"}));

    g_events.clear();
    facade.SendMessageCommand("Nobody");
    // An empty list changes nothing, and Stop removes only the names it is given. After it nobody
    // listens to Pong, and sending it is not an error.
    a->Listen({});
    a->Stop({"Pong"});
    facade.SendMessageCommand("Pong");
    EXPECT_TRUE(g_events.empty());
}

TEST_F(ControllerTest, ErrorInCommandPropagatesWithLockReleased) {
    auto& facade = TesselAppFacade::Instance();
    facade.RegisterCommand("Fail", CommandType::Of<FailingCommand>());
    EXPECT_THROW(facade.SendMessageCommand("Fail"), std::runtime_error);
    EXPECT_TRUE(facade.HasCommand("FromInside"));
}

TEST_F(ControllerTest, NonCommandClassAndDestroyedViewAreIgnored) {
    auto& facade = TesselAppFacade::Instance();
    // The class does not derive from ControllerCommand. Registering it and sending its message
    // must both pass without an exception.
    facade.RegisterCommand("Plain", CommandType::Of<NotACommand>());
    facade.SendMessageCommand("Plain");
    auto* v = MakeView("Gone");
    v->Listen({"Ping"});
    // The view goes away without calling Stop, so delivery itself has to cope with a listener that
    // no longer exists. The step lets the destruction take effect before the send.
    engine->Destroy(v->GetSceneObject());
    Step();
    facade.SendMessageCommand("Ping");
    EXPECT_TRUE(g_events.empty());
}

TEST(MessageTest, ToStringPrintsNullForMissingBodyAndType) {
    EXPECT_EQ(Message("A").ToString(), "Notification Name: A\nBody:null\nType:null");
    EXPECT_EQ(Message("A", std::string("x"), "t").ToString(), "Notification Name: A\nBody:x\nType:t");
    EXPECT_EQ(Message("A", true).ToString(), "Notification Name: A\nBody:True\nType:null");
}

}  // namespace
}  // namespace TesselFramework
