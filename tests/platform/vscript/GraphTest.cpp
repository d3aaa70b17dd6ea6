/*
 * Checks node graphs from their JSON form to running flows. The fixture fills a unit registry,
 * from which the parser creates nodes by class name; the small units defined here make evaluation
 * visible by adding, counting or throwing. Values are pulled backwards through connections when an
 * output is asked for, while control moves forwards from an event to whichever output a unit
 * returns. Other tests cover refused documents, the step limit, value conversion and units
 * registered from plain functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/vscript/Error.h"
#include "platform/vscript/Graph.h"
#include "platform/vscript/StandardUnits.h"
#include "support/TestWorld.h"

using namespace vscript;
using json = nlohmann::json;

namespace {

// Adds its two inputs; "b" has a default, "a" has none.
class Add : public Unit {
protected:
    // Inputs are read inside the output's function, so a source is evaluated when the sum is
    // pulled, not when the graph is built. The order of the declarations matters, as ports are
    // later listed in it.
    void Definition() override {
        _a = ValueIn<int32_t>("a");
        _b = ValueIn<int32_t>("b", 10);
        auto sum = ValueOut<int32_t>("sum", [this](Flow& f) { return f.GetValue<int32_t>(*_a) + f.GetValue<int32_t>(*_b); });
        // Asks about the connection without reading the value, so it also works when "a" has
        // nothing to give.
        ValueOut<bool>("aConnected", [this](Flow& f) { return f.IsConnected(*_a); });
        // Declares that the sum needs both inputs. These two declarations are what the test of
        // declarations finds as the unit's dependencies.
        Requirement(_a, sum);
        Requirement(_b, sum);
    }
    ValueInput *_a = nullptr, *_b = nullptr;
};

// Counts how often it was entered; fails when "fail" is true.
class Counter : public Unit {
public:
    int entered = 0;

protected:
    // The "in" handler is registered before _out and _fail are set. That works because it captures
    // this and reads the members when the unit is entered, after the definition has finished.
    void Definition() override {
        auto in = ControlIn("in", [this](Flow& f) {
            // The check comes before the count, so a refused entry leaves the counter as it was
            // and returns no output to continue with.
            if (f.GetValue<bool>(*_fail)) throw std::runtime_error("counter refused");
            ++entered;
            return _out;
        });
        _out = ControlOut("out");
        _fail = ValueIn<bool>("fail", false);
        auto n = ValueOut<int32_t>("entered", [this](Flow&) { return entered; });
        Succession(in, _out);
        // Records that entering the unit sets "entered"; the succession above records that control
        // leads from "in" to "out".
        Assignment(in, n);
    }
    ControlOutput* _out = nullptr;
    ValueInput* _fail = nullptr;
};

// Throws a standard exception rather than the script library's own Error, so a test can tell
// whether it arrives unwrapped.
class Failing : public Unit {
protected:
    void Definition() override {
        ValueOut<int32_t>("value", [](Flow&) -> int32_t { throw std::out_of_range("no such row!"); });
    }
};

// The gap at 1 makes Slime's number differ from its position, so a conversion by position would
// show up as wrong.
enum class Species { None = 0, Slime = 2 };

class GraphTest : public ::testing::Test {
protected:
    // Classes must be registered before a test parses, since the parser looks up each node's class
    // in this registry.
    GraphTest() {
        RegisterStandardUnits(reg);
        reg.Register<Add>("Add");
        reg.Register<Counter>("Counter");
        reg.Register<Failing>("Failing");
    }
    std::unique_ptr<Graph> Parse(const json& j) { return Graph::FromJson(j, reg); }
    UnitRegistry reg;
};

}  // namespace

TEST_F(GraphTest, InputsTakeConnectionThenLiteralThenDefault) {
    auto g = Parse(json::parse(R"({
      "nodes": [
        {"id": "five", "class": "Literal", "settings": {"type": "int", "value": 5}},
        {"id": "plain", "class": "Add"},
        {"id": "lit", "class": "Add", "inputs": {"b": 1}},
        {"id": "sum", "class": "Add"}
      ],
      "connections": [
        {"from": "five.output", "to": "plain.a"},
        {"from": "five.output", "to": "lit.a"},
        {"from": "plain.sum", "to": "sum.a"},
        {"from": "lit.sum", "to": "sum.b"}
      ]})"));
    // Worked through: plain is 5 + 10 with the default for "b", lit is 5 + 1 with the literal, and
    // sum adds both results. In sum the connection to "b" takes the place of the default 10.
    EXPECT_EQ(*g->Pull("plain", "sum").Get<int32_t>(), 15);
    EXPECT_EQ(*g->Pull("lit", "sum").Get<int32_t>(), 6);
    EXPECT_EQ(*g->Pull("sum", "sum").Get<int32_t>(), 21);
    EXPECT_TRUE(*g->Pull("plain", "aConnected").Get<bool>());

    // With no connection, literal or default for "a", asking whether it is connected still
    // succeeds, while pulling the sum fails and names the port, class and node.
    auto lone = Parse(json::parse(R"({"nodes": [{"id": "x", "class": "Add", "inputs": {"b": 2}}]})"));
    EXPECT_FALSE(*lone->Pull("x", "aConnected").Get<bool>());
    try {
        lone->Pull("x", "sum");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "input 'a' of Add (node x) has no value: it needs a connection");
    }
}

TEST_F(GraphTest, DeclarationOrderAndDeclarationsAreKept) {
    auto g = Parse(json::parse(R"({"nodes": [{"id": "c", "class": "Counter"}, {"id": "a", "class": "Add"}]})"));
    std::vector<std::string> keys;
    for (auto& p : g->At("c").Ports()) keys.push_back(p->Key());
    // Inputs and outputs of both kinds share one list in the order in which Definition declared
    // them, not grouped by kind.
    EXPECT_EQ(keys, (std::vector<std::string>{"in", "out", "fail", "entered"}));
    auto& c = g->At("c");
    ASSERT_EQ(c.Successions().size(), 1u);
    EXPECT_EQ(c.Successions()[0].second->Key(), "out");
    ASSERT_EQ(c.Assignments().size(), 1u);
    EXPECT_EQ(c.Assignments()[0].second->Key(), "entered");
    EXPECT_EQ(g->At("a").Dependencies().size(), 2u);
    EXPECT_EQ(g->At("a").ClassName(), "Add");
}

TEST_F(GraphTest, ControlFlowFollowsReturnedOutputsAndCarriesEventArguments) {
    auto g = Parse(json::parse(R"({
      "nodes": [
        {"id": "go", "class": "CustomEvent", "settings": {"name": "go", "args": 1}},
        {"id": "seq", "class": "Sequence", "settings": {"steps": 2}},
        {"id": "first", "class": "Counter"},
        {"id": "if", "class": "Branch"},
        {"id": "yes", "class": "Counter"},
        {"id": "no", "class": "Counter"},
        {"id": "keep", "class": "SetVariable", "settings": {"name": "seen"}}
      ],
      "connections": [
        {"from": "go.trigger", "to": "seq.enter"},
        {"from": "seq.0", "to": "first.in"},
        {"from": "seq.1", "to": "if.enter"},
        {"from": "go.arg0", "to": "if.condition"},
        {"from": "if.ifTrue", "to": "yes.in"},
        {"from": "if.ifFalse", "to": "no.in"},
        {"from": "yes.out", "to": "keep.assign"},
        {"from": "first.entered", "to": "keep.input"}
      ]})"));
    // The result is the number of events with that name: one "go" here, none called "other".
    EXPECT_EQ(g->Trigger("go", {Value(true)}), 1);
    EXPECT_EQ(g->Trigger("go", {Value(false)}), 1);
    EXPECT_EQ(g->Trigger("other"), 0);
    EXPECT_EQ(g->As<Counter>("first").entered, 2);
    EXPECT_EQ(g->As<Counter>("yes").entered, 1);
    EXPECT_EQ(g->As<Counter>("no").entered, 1);
    // The variable was set in the first run, when "first" had been entered once. The second run
    // goes to "no", so "keep" is not reached and the value stays 1 although "first" now stands at
    // 2.
    EXPECT_EQ(*g->GetVariable("seen").Get<int32_t>(), 1);
}

TEST_F(GraphTest, ErrorsOfGettersAndActionsReachTheCallerUnchanged) {
    auto g = Parse(json::parse(R"({
      "nodes": [
        {"id": "bad", "class": "Failing"},
        {"id": "add", "class": "Add"},
        {"id": "c", "class": "Counter", "inputs": {"fail": true}},
        {"id": "after", "class": "Counter"}
      ],
      "connections": [{"from": "bad.value", "to": "add.a"}, {"from": "c.out", "to": "after.in"}]})"));
    // The exception starts two nodes away, in the getter that feeds "add", and must arrive with
    // its type and text intact.
    try {
        g->Pull("add", "sum");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no such row!");
    }
    // The inner handler checks the text and throws again, so that the outer macro can check the
    // type as well.
    EXPECT_THROW(
        {
            try {
                g->Enter("c", "in");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "counter refused");
                throw;
            }
        },
        std::runtime_error);
    // The counter threw before it returned its output, so control did not reach the next node.
    EXPECT_EQ(g->As<Counter>("after").entered, 0);
}

TEST_F(GraphTest, ACycleOfPullsFailsInsteadOfOverflowing) {
    auto g = Parse(json::parse(R"({
      "nodes": [{"id": "a", "class": "Add"}, {"id": "b", "class": "Add"}],
      "connections": [{"from": "a.sum", "to": "b.a"}, {"from": "b.sum", "to": "a.a"}]})"));
    // The sum of "a" needs that of "b", which needs that of "a" again. The pull has to end in an
    // Error before the call stack runs out.
    EXPECT_THROW(g->Pull("a", "sum"), Error);
}

// A Branch whose ifFalse leads back into the loop: without a limit the first
// trigger would never return.
TEST_F(GraphTest, AControlLoopStopsAtTheStepLimitWithTheGraphAndUnitNamed) {
    const std::string file = testsupport::DataDir() + "/loop.json";
    // The temporary stream closes at the end of this statement, so the document is fully written
    // before it is loaded. A real file is used because the logged message names the graph by its
    // path.
    std::ofstream(file) << R"({
      "nodes": [
        {"id": "go", "class": "CustomEvent", "settings": {"name": "go"}},
        {"id": "seq", "class": "Sequence", "settings": {"steps": 2}},
        {"id": "c", "class": "Counter"},
        {"id": "b", "class": "Branch"},
        {"id": "after", "class": "Counter"}
      ],
      "connections": [
        {"from": "go.trigger", "to": "seq.enter"},
        {"from": "seq.0", "to": "c.in"},
        {"from": "c.out", "to": "b.enter"},
        {"from": "b.ifFalse", "to": "c.in"},
        {"from": "seq.1", "to": "after.in"}
      ]})";
    auto g = Graph::Load(file, reg);
    testsupport::LogCapture log;
    // A stopped flow is logged, not thrown: the trigger still reports that it found its event.
    EXPECT_EQ(g->Trigger("go"), 1);
    // seq, then c and b in turns: the step past the limit would enter b.
    EXPECT_EQ(g->As<Counter>("c").entered, Flow::MAX_STEPS / 2);
    EXPECT_EQ(g->As<Counter>("after").entered, 0);  // the whole flow stopped, not only the loop
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "graph '" + file + "': flow stopped after " + std::to_string(Flow::MAX_STEPS) +
                                 " steps at Branch (node b); its control flow loops");

    // Every flow counts its own steps.
    g->Enter("after", "in");
    EXPECT_EQ(g->As<Counter>("after").entered, 1);
    g->Trigger("go");
    // The second trigger gets a full allowance and adds another half of the limit to the count.
    EXPECT_EQ(g->As<Counter>("c").entered, Flow::MAX_STEPS);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(GraphTest, BadGraphsAreRefusedWithTheirReason) {
    // One faulty document and a part of the message it must produce. Together they cover syntax,
    // node ids, ports, doubled or mismatched connections, literals, settings and unknown members.
    // A new rule of the parser needs just one more row.
    struct Case {
        const char* doc;
        const char* reason;
    } cases[] = {
        {R"({"nodes": [)", "not valid JSON"},
        {R"({"nodes": [{"id": "x", "class": "Nope"}]})", "node x: unknown unit class 'Nope'"},
        {R"({"nodes": [{"id": "x", "class": "Add"}, {"id": "x", "class": "Add"}]})", "two nodes have the id x"},
        {R"({"nodes": [{"id": "x.y", "class": "Add"}]})", "hold no dot"},
        {R"({"nodes": [{"id": "x", "class": "Add"}], "connections": [{"from": "x.sum", "to": "x.c"}]})",
         "has no port 'c'"},
        {R"({"nodes": [{"id": "x", "class": "Add"}], "connections": [{"from": "x.sum", "to": "y.a"}]})",
         "no node with the id y"},
        {R"({"nodes": [{"id": "x", "class": "Add"}, {"id": "y", "class": "Add"}],
             "connections": [{"from": "x.sum", "to": "y.a"}, {"from": "y.sum", "to": "y.a"}]})",
         "y.a is already connected to x.sum"},
        {R"({"nodes": [{"id": "c", "class": "Counter"}, {"id": "d", "class": "Counter"}, {"id": "e", "class": "Counter"}],
             "connections": [{"from": "c.out", "to": "d.in"}, {"from": "c.out", "to": "e.in"}]})",
         "c.out already leads to d.in"},
        {R"({"nodes": [{"id": "c", "class": "Counter"}, {"id": "a", "class": "Add"}],
             "connections": [{"from": "c.out", "to": "a.a"}]})",
         "a connection goes from a control output"},
        {R"({"nodes": [{"id": "s", "class": "Literal", "settings": {"type": "string", "value": "x"}}, {"id": "a", "class": "Add"}],
             "connections": [{"from": "s.output", "to": "a.a"}]})",
         "string does not fit int"},
        {R"({"nodes": [{"id": "a", "class": "Add", "inputs": {"a": 1}}]})", "has no default value"},
        {R"({"nodes": [{"id": "a", "class": "Add", "inputs": {"b": "ten"}}]})", "expected an integer"},
        {R"({"nodes": [{"id": "l", "class": "Literal", "settings": {"type": "Vec2", "value": [1]}}]})",
         "node l: bad settings for Literal: expected an array of 2"},
        {R"({"nodes": [{"id": "e", "class": "CustomEvent"}]})", "needs the setting \"name\""},
        {R"({"nodes": [], "edges": []})", "unknown graph member \"edges\""},
    };
    for (auto& c : cases) {
        try {
            // Returning normally is a failure too, and the document is printed to show which row
            // it was.
            Graph::Parse(c.doc, reg);
            ADD_FAILURE() << c.doc;
        } catch (const GraphError& e) {
            // Searches for the reason inside the message, so further context around it, such as
            // the node, does not break the test.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what() << "\nwanted: " << c.reason;
        }
    }
}

TEST(Values, ConversionsToPortTypes) {
    // The enum appears in two forms, as an EnumValue that carries its type's name and as the C++
    // type. The binding under the same name lets values cross between them in both directions.
    Types::DeclareEnum("Species");
    Types::BindEnum<Species>("Species");
    // Converted values.
    EXPECT_EQ(ValueAs<float>(Value(int32_t(3))), 3.0f);
    // The fraction is cut off, not rounded: 2.9 becomes 2.
    EXPECT_EQ(ValueAs<int32_t>(Value(2.9f)), 2);
    EXPECT_EQ(ValueAs<int32_t>(Value(EnumValue{"Species", 2})), 2);
    EXPECT_EQ(*Types::Convert(Value(int32_t(2)), Type::Enum("Species")).Get<EnumValue>(), (EnumValue{"Species", 2}));
    EXPECT_EQ(ValueAs<Species>(Value(EnumValue{"Species", 2})), Species::Slime);
    EXPECT_EQ(*Types::Convert(Value(Species::Slime), Type::Enum("Species")).Get<EnumValue>(),
              (EnumValue{"Species", 2}));
    // Refused ones.
    EXPECT_THROW(ValueAs<int32_t>(Value(std::string("3"))), Error);
    // The value lies far outside the 32-bit range, where a plain C++ cast would have no defined
    // result, so the conversion must refuse it.
    EXPECT_THROW(ValueAs<int32_t>(Value(1e20f)), Error);
    // Enum values keep to their own type: a number under another enum's name is refused.
    EXPECT_THROW(Types::Convert(Value(EnumValue{"Other", 1}), Type::Enum("Species")), Error);
    EXPECT_THROW(ValueAs<Species>(Value(EnumValue{"Other", 1})), Error);
    // Answers from the types alone, without a value, and agrees with the refusals above.
    EXPECT_FALSE(Types::CanConvert(Type::Enum("Other"), Type::Enum("Species")));
    EXPECT_TRUE(Types::CanConvert(Type::Enum("Species"), Type::Of<Species>()));
    EXPECT_FALSE(Types::CanConvert(Type::Of<std::string>(), Type::Of<engine::Vec2>()));
    // Literals by type name.
    EXPECT_EQ(*Types::ParseLiteral(Types::Find("Vec2"), json::parse("[1, 2.5]")).Get<engine::Vec2>(),
              (engine::Vec2{1, 2.5f}));
    EXPECT_EQ(*Types::ParseLiteral(Types::Find("List<int>"), json::parse("[1, 2]")).Get<IntList>(), (IntList{1, 2}));
    EXPECT_EQ(*Types::ParseLiteral(Types::Find("Species"), json::parse("2")).Get<EnumValue>(),
              (EnumValue{"Species", 2}));
    // This is 2 to the power of 32, one step past what even an unsigned 32-bit integer holds; cut
    // to 32 bits it would turn into 0.
    EXPECT_THROW(Types::ParseLiteral(Types::Find("int"), json::parse("4294967296")), Error);
    EXPECT_THROW(Types::Find("Nope"), Error);
}

TEST_F(GraphTest, CallUnitsBringOperationsOfHigherLayersIntoGraphs) {
    std::vector<std::string> calls;
    // Arguments reach the function in the order of this list, so a[0] is the steps and a[1] the
    // name. The steps have a default of 1, while the name has none and must be supplied.
    RegisterAction(reg, "Board.Move", {{"steps", Type::Of<int32_t>(), Value(int32_t(1))}, {"who", Type::Of<std::string>()}},
                   Type::Of<bool>(), [&](Flow&, const std::vector<Value>& a) {
                       calls.push_back(*a[1].Get<std::string>() + " " + std::to_string(*a[0].Get<int32_t>()));
                       return Value(true);
                   });
    // Unlike the action, this unit has no control connections in the graph; it is worked out when
    // its result is pulled.
    RegisterFunction(reg, "Game.Twice", {{"n", Type::Of<int32_t>()}}, Type::Of<int32_t>(),
                     [](Flow&, const std::vector<Value>& a) { return Value(*a[0].Get<int32_t>() * 2); });
    auto g = Parse(json::parse(R"({
      "nodes": [
        {"id": "go", "class": "CustomEvent", "settings": {"name": "go", "args": 2}},
        {"id": "twice", "class": "Game.Twice"},
        {"id": "move", "class": "Board.Move"},
        {"id": "again", "class": "Board.Move", "inputs": {"steps": 5}}
      ],
      "connections": [
        {"from": "go.trigger", "to": "move.enter"},
        {"from": "go.arg0", "to": "move.who"},
        {"from": "go.arg1", "to": "twice.n"},
        {"from": "twice.result", "to": "move.steps"},
        {"from": "move.exit", "to": "again.enter"},
        {"from": "go.arg0", "to": "again.who"}
      ]})"));
    // An action's result exists once control has passed through it, so pulling it earlier must
    // fail rather than run the action.
    EXPECT_THROW(g->Pull("move", "result"), Error);  // not run yet
    g->Trigger("go", {Value(std::string("knight")), Value(int32_t(3))});
    // The 3 goes through "twice" and arrives as 6. The second move follows by control and uses its
    // literal 5 instead of the default 1, with the same name from the event.
    EXPECT_EQ(calls, (std::vector<std::string>{"knight 6", "knight 5"}));
    // The result is still there for a separate pull after the triggering flow has ended.
    EXPECT_TRUE(*g->Pull("move", "result").Get<bool>());
    ASSERT_EQ(g->At("move").Requirements().size(), 2u);
}
