/*
 * Builds small App and World objects, drives them by hand and checks what systems, observers and
 * commands leave behind. Systems record what they did in resources such as a log or counters, and
 * the test reads these back from the world once the frames have run. A call to update plays one
 * frame: a requested state change comes first, then the schedules in their fixed order, with
 * queued commands applied between systems. Resources must be inserted before the first frame that
 * uses them, because the systems dereference them without a check. The exit tests call run
 * instead, which repeats frames until a system asks to stop.
 */
#include "engine/app.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::App;
using engine::Entity;
using engine::Schedule;
using engine::SystemContext;

// A state that carries a value, as the program's own one does.
struct Screen {
    enum Kind : std::uint8_t { Intro, Starting, Dialog } kind = Intro;
    std::uint16_t dialog = 0;
    // Compares both the kind and the dialog number, so dialog(5) and dialog(7) count as different
    // states with their own enter and exit steps, although their kind is the same.
    friend bool operator==(const Screen&, const Screen&) = default;
};
constexpr Screen intro{Screen::Intro, 0};
constexpr Screen starting{Screen::Starting, 0};
Screen dialog(std::uint16_t n) { return {Screen::Dialog, n}; }

struct Log {
    std::vector<std::string> lines;
};
// Needs a Log resource in the world: the pointer from res_mut is used unchecked.
void note(SystemContext& cx, std::string line) { cx.res_mut<Log>()->lines.push_back(std::move(line)); }

struct Marker {
    int value = 0;
};

// Walks through intro, starting, dialog 5, dialog 5 again and dialog 7, one change per update.
// After each change it checks which entities survived, and at the end the order of all the steps.
TEST(AppStates, EnterAndExitStepsRunWithTheirValuesAndBoundEntitiesGo) {
    App app;
    app.insert_resource(Log{});
    app.init_state(intro);
    struct Spawned {
        Entity intro_root, intro_child, dialog5, unbound;
    };
    app.insert_resource(Spawned{});
    app.add_on_enter(intro, [](SystemContext& cx) {
        note(cx, "enter intro");
        // Only the root is bound to the state. The child below carries no binding of its own and
        // can only go because its parent does, while the third entity has neither a binding nor a
        // parent and so must outlive the state.
        auto root = cx.commands().spawn().insert(engine::StateScoped<Screen>{intro}).id();
        auto child = cx.commands().spawn().insert(Marker{1}).set_parent(root).id();
        auto free = cx.commands().spawn().insert(Marker{2}).id();
        auto* s = cx.res_mut<Spawned>();
        s->intro_root = root;
        s->intro_child = child;
        s->unbound = free;
    });
    app.add_on_exit(intro, [](SystemContext& cx) { note(cx, "exit intro"); });
    app.add_on_enter(starting, [](SystemContext& cx) { note(cx, "enter starting"); });
    app.add_on_enter(dialog(5), [](SystemContext& cx) {
        note(cx, "enter dialog 5");
        // Each entry overwrites the stored id, so the test has to copy it out before it makes the
        // state be entered again.
        cx.res_mut<Spawned>()->dialog5 = cx.commands().spawn().insert(engine::StateScoped<Screen>{dialog(5)}).id();
    });
    app.add_on_exit(dialog(5), [](SystemContext& cx) { note(cx, "exit dialog 5"); });
    app.add_on_enter(dialog(7), [](SystemContext& cx) { note(cx, "enter dialog 7"); });

    app.update(0.0);
    // A copy by value, so the checks further down use the ids from this first entry.
    const Spawned s = *app.world().resource<Spawned>();
    EXPECT_EQ(app.world().resource<Log>()->lines, std::vector<std::string>{"enter intro"});
    EXPECT_TRUE(app.world().alive(s.intro_root));
    EXPECT_TRUE(app.world().alive(s.intro_child));

    // From outside a system the request goes into the NextState resource. Nothing changes until
    // the following update picks it up.
    app.world().resource_mut<engine::NextState<Screen>>()->set(starting);
    app.update(0.0);
    EXPECT_FALSE(app.world().alive(s.intro_root));
    EXPECT_FALSE(app.world().alive(s.intro_child)) << "children of a bound entity go with it";
    EXPECT_TRUE(app.world().alive(s.unbound));
    EXPECT_EQ(app.world().resource<engine::State<Screen>>()->current, starting);

    app.world().resource_mut<engine::NextState<Screen>>()->set(dialog(5));
    app.update(0.0);
    const Entity first5 = app.world().resource<Spawned>()->dialog5;
    EXPECT_TRUE(app.world().alive(first5));

    // Asking for the value the state already has leaves it and enters it again.
    app.world().resource_mut<engine::NextState<Screen>>()->set(dialog(5));
    app.update(0.0);
    const Entity second5 = app.world().resource<Spawned>()->dialog5;
    // The old entity is gone and the new one lives, though both are bound to the same value. The
    // clean-up therefore has to come before the enter step spawns: done afterwards, by value, it
    // would take the new entity as well.
    EXPECT_FALSE(app.world().alive(first5));
    EXPECT_TRUE(app.world().alive(second5));

    app.world().resource_mut<engine::NextState<Screen>>()->set(dialog(7));
    app.update(0.0);
    EXPECT_FALSE(app.world().alive(second5));
    // A step shows up only if it was registered. Starting has no exit step, so "enter dialog 5"
    // follows "enter starting" directly.
    EXPECT_EQ(app.world().resource<Log>()->lines,
              (std::vector<std::string>{"enter intro", "exit intro", "enter starting", "enter dialog 5",
                                        "exit dialog 5", "enter dialog 5", "exit dialog 5", "enter dialog 7"}));
}

// In frame 1 the first system asks for starting, but the second one's condition still sees intro
// and holds it back. In frame 2 the change comes first, so "enter starting" is logged, the first
// system is shut out and the second runs.
TEST(AppStates, RequestsFromUpdateApplyInTheNextFrameBeforeUpdate) {
    App app;
    app.insert_resource(Log{});
    app.init_state(intro);
    app.add_on_enter(starting, [](SystemContext& cx) { note(cx, "enter starting"); });
    app.add_systems(Schedule::Update, engine::SystemNode([](SystemContext& cx) {
                                          note(cx, "update in intro");
                                          cx.set_next_state(starting);
                                      }).run_if(engine::in_state(intro)));
    app.add_systems(Schedule::Update, engine::SystemNode([](SystemContext& cx) {
                                          note(cx, "update outside intro");
                                      }).run_if(engine::not_(engine::in_state(intro))));
    app.update(0.0);
    app.update(0.0);
    EXPECT_EQ(app.world().resource<Log>()->lines,
              (std::vector<std::string>{"update in intro", "enter starting", "update outside intro"}));
    // A context can be made outside a system if it is given a SystemState of its own. Here it
    // serves to read the current state the way a system would.
    engine::SystemState probe;
    EXPECT_EQ(*engine::SystemContext(app.world(), probe, 0).state<Screen>(), starting);
}

struct Counter {
    int value = 0;
};
// Empty on purpose: the condition asks only whether the resource exists.
struct Gate {};
struct Runs {
    int gated = 0, on_change = 0, self_seen = 0;
};

// Three systems run in the order of adding: one gated by a resource's presence, one by a change of
// the counter, and one that looks for a change before it writes the counter itself.
TEST(AppSystems, RunConditionsAndChangeDetectionGateSystems) {
    App app;
    app.insert_resource(Runs{});
    app.insert_resource(Counter{});
    app.add_systems(Schedule::Update, engine::SystemNode([](SystemContext& cx) {
                                          cx.res_mut<Runs>()->gated++;
                                      }).run_if(engine::resource_exists<Gate>()));
    app.add_systems(Schedule::Update, engine::SystemNode([](SystemContext& cx) {
                                          cx.res_mut<Runs>()->on_change++;
                                      }).run_if(engine::resource_changed<Counter>()));
    // A system that writes the counter itself does not see its own write as a change.
    struct Bump {
        bool on = false;
    };
    // Starts switched off, so the third system leaves the counter alone in the first four frames
    // and the changes seen there come from the insertion and from the test.
    app.insert_resource(Bump{});
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        // Checked before the write below, so a system that saw its own writes would count the one
        // from the frame before.
        if (cx.changed<Counter>()) cx.res_mut<Runs>()->self_seen++;
        if (cx.res<Bump>()->on) cx.res_mut<Counter>()->value++;
    });

    app.update(0.0);  // first run: the counter was inserted, so it counts as changed
    app.update(0.0);  // nothing changed
    EXPECT_EQ(app.world().resource<Runs>()->gated, 0);
    EXPECT_EQ(app.world().resource<Runs>()->on_change, 1);
    EXPECT_EQ(app.world().resource<Runs>()->self_seen, 1);

    // One write followed by two frames: the change is seen once, which takes on_change and
    // self_seen from 1 to 2, while the gate is open in both frames and takes gated from 0 to 2.
    app.world().resource_mut<Counter>()->value = 5;  // a change from outside the systems
    app.world().insert_resource(Gate{});
    app.update(0.0);
    app.update(0.0);
    EXPECT_EQ(app.world().resource<Runs>()->gated, 2);
    EXPECT_EQ(app.world().resource<Runs>()->on_change, 2);
    EXPECT_EQ(app.world().resource<Runs>()->self_seen, 2);

    app.world().resource_mut<Bump>()->on = true;
    app.update(0.0);  // writes the counter after the condition of the second system was checked
    app.update(0.0);  // the second system sees that write now
    // Of the two frames with the switch on, only the second lets the gated system run, so
    // on_change goes from 2 to 3. The writing system stays at 2, since both writes were its own.
    EXPECT_EQ(app.world().resource<Runs>()->on_change, 3);
    EXPECT_EQ(app.world().resource<Runs>()->self_seen, 2);
    app.world().remove_resource<Gate>();
    app.update(0.0);
    // The two frames with the switch on brought gated from 2 to 4. The frame after the removal
    // adds nothing.
    EXPECT_EQ(app.world().resource<Runs>()->gated, 4);
}

// A system that can tell by itself whether it changed a resource writes it unmarked and marks it
// only when it did; readers see exactly those frames as changes.
TEST(AppSystems, AnUnmarkedWriteCountsOnlyWhenMarked) {
    App app;
    app.insert_resource(Runs{});
    app.insert_resource(Counter{});
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        // Gives write access without recording a change. Through res_mut, each of the six frames
        // would count as one and on_change would end at 6.
        Counter& c = *cx.res_mut_unmarked<Counter>();
        ++c.value;
        if (c.value % 3 == 0) cx.set_changed<Counter>();
    });
    app.add_systems(Schedule::Update, engine::SystemNode([](SystemContext& cx) {
                                          cx.res_mut<Runs>()->on_change++;
                                      }).run_if(engine::resource_changed<Counter>()));
    app.update(0.0);  // inserted: a change on the first run
    for (int i = 0; i < 5; ++i) app.update(0.0);
    EXPECT_EQ(app.world().resource<Counter>()->value, 6);
    EXPECT_EQ(app.world().resource<Runs>()->on_change, 3);  // the first run, then values 3 and 6
}

// A free function, to show that systems need not be lambdas.
void plain_system(SystemContext& cx) { note(cx, "plain"); }

TEST(AppSystems, ScheduleAndSystemOrderIsFixed) {
    App app;
    app.insert_resource(Log{});
    // Captures the string by value, because the returned system runs long after the parameter is
    // gone.
    auto tag = [](std::string s) { return [s](SystemContext& cx) { note(cx, s); }; };
    // Added out of frame order on purpose: the schedule decides, then the order of adding.
    app.add_systems(Schedule::Last, tag("last"));
    app.add_systems(Schedule::Last, plain_system);
    app.add_systems(Schedule::Update, {tag("a"), tag("b")});
    app.add_systems(Schedule::PostUpdate, tag("post"));
    app.add_systems(Schedule::Update, tag("c"));
    app.add_systems(Schedule::Startup, tag("startup"));
    app.add_systems(Schedule::PreUpdate, tag("pre"));
    // Its presence opens the outer group below and its flag opens the inner one, so the two
    // conditions can be told apart.
    struct Open {
        bool inner = false;
    };
    app.insert_resource(Open{});
    // The inner group's condition covers g2 and g3 only. While the flag is false they are skipped
    // and g4 still runs after g1.
    app.add_systems(Schedule::Update,
                    engine::group({tag("g1"), engine::group({tag("g2"), tag("g3")}).run_if([](SystemContext& cx) {
                                                  return cx.res<Open>()->inner;
                                              }),
                                   tag("g4")})
                        .run_if(engine::resource_exists<Open>()));
    app.update(0.0);
    app.world().resource_mut<Open>()->inner = true;
    app.update(0.0);
    // The first frame ends with the first "plain". The second has no "startup", as that schedule
    // runs just once, and it gains g2 and g3 in their place between g1 and g4.
    EXPECT_EQ(app.world().resource<Log>()->lines,
              (std::vector<std::string>{"startup", "pre", "a", "b", "c", "g1", "g4", "post", "last", "plain", "pre",
                                        "a", "b", "c", "g1", "g2", "g3", "g4", "post", "last", "plain"}));
}

// Three systems in one schedule hand an entity along: the first spawns it, the second finds it
// alive and despawns it, the third finds it gone. This works only if commands are applied after
// each system and not at the end of the schedule.
TEST(AppCommands, DeferredCommandsApplyAtTheSyncPointAfterTheSystem) {
    App app;
    struct Seen {
        // The flags alive_inside, has_resource_inside and alive_after start at the opposite of the
        // expected value, so a system that never ran makes the test fail.
        bool alive_inside = true, has_resource_inside = true, alive_after = false, despawned_inside = false;
        bool despawned_after = false;
        int marker = 0;
        Entity e;
    };
    app.insert_resource(Seen{});
    app.add_systems(Schedule::Update, {
                                          [](SystemContext& cx) {
                                              // The id is handed out at once, though the entity is
                                              // not alive before the sync point. It can therefore
                                              // be stored and used in further commands.
                                              auto e = cx.commands().spawn().insert(Marker{42}).id();
                                              cx.commands().insert_resource(Counter{9});
                                              auto* s = cx.res_mut<Seen>();
                                              s->e = e;
                                              s->alive_inside = cx.world().alive(e);
                                              // A resource that does not exist yet reads as a null
                                              // pointer.
                                              s->has_resource_inside = cx.res<Counter>() != nullptr;
                                          },
                                          [](SystemContext& cx) {
                                              auto* s = cx.res_mut<Seen>();
                                              s->alive_after = cx.world().alive(s->e);
                                              if (auto* m = cx.world().get<Marker>(s->e)) s->marker = m->value;
                                              cx.commands().despawn(s->e);
                                              s->despawned_inside = !cx.world().alive(s->e);
                                          },
                                          [](SystemContext& cx) {
                                              auto* s = cx.res_mut<Seen>();
                                              s->despawned_after = !cx.world().alive(s->e);
                                          },
                                      });
    app.update(0.0);
    const auto& s = *app.world().resource<Seen>();
    EXPECT_FALSE(s.alive_inside);
    EXPECT_FALSE(s.has_resource_inside);
    EXPECT_TRUE(s.alive_after);
    EXPECT_EQ(s.marker, 42);
    EXPECT_FALSE(s.despawned_inside);
    EXPECT_TRUE(s.despawned_after);
    EXPECT_EQ(app.world().resource<Counter>()->value, 9);
}

// Commands run in the order they were queued. The despawn goes first, so the insert meets a dead
// entity and must neither revive it nor leave a Marker behind.
TEST(AppCommands, CommandsOnAnEntityDespawnedEarlierAreDropped) {
    engine::World w;
    auto e = w.spawn();
    w.commands().despawn(e);
    w.commands().entity(e).insert(Marker{1});
    w.apply_commands();
    EXPECT_FALSE(w.alive(e));
    EXPECT_TRUE(w.with<Marker>().empty());
}

struct Press {
    int button = 0;
};
struct Hover {};

// Calling trigger on the world runs the matching observers before it returns, so the log can be
// checked without a sync point. Only the commands the observers queue have to wait for one.
TEST(AppObservers, ObserversFireForTheirEntityAndEventOnly) {
    App app;
    app.insert_resource(Log{});
    engine::World& w = app.world();
    auto a = w.spawn();
    auto b = w.spawn();
    w.observe<Press>(a, [a](SystemContext& cx, const Press& p, Entity target) {
        EXPECT_EQ(target, a);
        note(cx, "a pressed " + std::to_string(p.button));
        cx.commands().spawn().insert(Marker{p.button});
    });
    // A second observer for the same entity and event adds to the first instead of replacing it,
    // and they fire in the order they were attached.
    w.observe<Press>(a, [](SystemContext& cx, const Press&, Entity) { note(cx, "a second observer"); });
    w.observe<Hover>(b, [](SystemContext& cx, const Hover&, Entity) { note(cx, "b hovered"); });

    w.trigger(a, Press{2});
    w.trigger(b, Press{3});  // b has no Press observer
    w.trigger(a, Hover{});   // a has no Hover observer
    w.trigger(b, Hover{});
    EXPECT_EQ(w.resource<Log>()->lines, (std::vector<std::string>{"a pressed 2", "a second observer", "b hovered"}));
    EXPECT_TRUE(w.with<Marker>().empty()) << "an observer's commands wait for the sync point";
    w.apply_commands();
    // One Marker, from the single Press that reached a. The Press on b found no observer and so
    // queued nothing.
    EXPECT_EQ(w.with<Marker>().size(), 1u);

    // Observers attached through commands, triggered through commands, and gone with the entity.
    auto c = w.commands().spawn().observe<Press>([](SystemContext& cx, const Press&, Entity) { note(cx, "c"); }).id();
    // Queued behind the spawn and the attaching of the observer, so by the time it is applied the
    // entity exists and listens.
    w.commands().trigger(c, Press{});
    w.apply_commands();
    w.despawn(a);
    w.trigger(a, Press{1});
    EXPECT_EQ(w.resource<Log>()->lines.back(), "c");
    // Three lines from before plus "c". Triggering the despawned entity added nothing, so its
    // observers went with it.
    EXPECT_EQ(w.resource<Log>()->lines.size(), 4u);
}

struct Key {
    int code = 0;
};

// Two readers sit on either side of one writer and each keeps its own place in the messages: what
// one has read is still there for the other.
TEST(AppMessages, EveryReaderSeesEachMessageOnceAndOldMessagesAreDropped) {
    App app;
    app.add_message<Key>();
    struct Got {
        std::vector<int> before, after;
        int frame = 0;
    };
    app.insert_resource(Got{});
    // Reader before the writer: gets the frame's messages in the next frame.
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        for (const Key& k : cx.read<Key>()) cx.res_mut<Got>()->before.push_back(k.code);
    });
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        // Frames 1 and 2 write 10, 11 and 20, 21, later ones nothing. The early reader needs frame
        // 3 to get the last pair, and frame 4 would show up any message delivered twice.
        int f = ++cx.res_mut<Got>()->frame;
        if (f <= 2) {
            cx.write(Key{f * 10});
            cx.write(Key{f * 10 + 1});
        }
    });
    // Reader after the writer: same frame.
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        for (const Key& k : cx.read<Key>()) cx.res_mut<Got>()->after.push_back(k.code);
    });
    for (int i = 0; i < 4; ++i) app.update(0.0);
    const auto& got = *app.world().resource<Got>();
    EXPECT_EQ(got.before, (std::vector<int>{10, 11, 20, 21}));
    EXPECT_EQ(got.after, (std::vector<int>{10, 11, 20, 21}));

    // Messages live through the frame after the one they were written in, then go.
    app.world().write_message(Key{99});
    engine::SystemState late;
    app.update(0.0);
    EXPECT_EQ(engine::SystemContext(app.world(), late, 0).read<Key>().size(), 1u);
    // A fresh state has read nothing yet, so an empty result means the message itself was dropped.
    // With the state used above, it could also mean that it had been read already.
    engine::SystemState later;
    app.update(0.0);
    EXPECT_TRUE(engine::SystemContext(app.world(), later, 0).read<Key>().empty());
}

// The request is made during Update of frame 3. The Last schedule of that frame still runs and
// sees it, and no fourth frame follows, so the counter stays at 3. A code of 0 must end the run
// just as 3 does.
TEST(AppExitRequest, RunEndsWithTheRequestedCodeAfterTheLastSchedule) {
    struct Frames {
        int n = 0;
        bool last_saw_exit = false;
    };
    for (std::uint8_t code : {std::uint8_t{0}, std::uint8_t{3}}) {
        App app;
        app.insert_resource(Frames{});
        app.add_systems(Schedule::Update, [code](SystemContext& cx) {
            if (++cx.res_mut<Frames>()->n == 3) cx.exit(code);
        });
        app.add_systems(Schedule::Last, [](SystemContext& cx) {
            // The request travels as an ordinary message, so any system can read it and do its
            // closing work in the same frame.
            if (!cx.read<engine::AppExit>().empty()) cx.res_mut<Frames>()->last_saw_exit = true;
        });
        EXPECT_EQ(app.run(), code);
        EXPECT_EQ(app.world().resource<Frames>()->n, 3);
        EXPECT_TRUE(app.world().resource<Frames>()->last_saw_exit);
    }
}

// The first request does not cut the schedule short: the second system still runs, and its 7
// becomes the result.
TEST(AppExitRequest, AnErrorCodeWinsOverASuccessInTheSameFrame) {
    App app;
    app.add_systems(Schedule::Update, {[](SystemContext& cx) { cx.exit(0); }, [](SystemContext& cx) { cx.exit(7); }});
    EXPECT_EQ(app.run(), 7);
}

// With a runner set, run hands over the loop and returns what the runner returns. The added 100
// shows that the value came through the runner: 5 becomes 105.
TEST(AppExitRequest, ACustomRunnerDrivesFramesThroughUpdate) {
    App app;
    int frames = 0;
    app.add_systems(Schedule::Update, [&frames](SystemContext& cx) {
        if (++frames == 2) cx.exit(5);
    });
    app.set_runner([](App& a) {
        for (;;) {
            a.update(1.0 / 60.0);
            // Asked after every frame, as this is the only way out of the loop.
            if (auto e = a.exit_requested()) return int{e->code} + 100;
        }
    });
    EXPECT_EQ(app.run(), 105);
    EXPECT_EQ(frames, 2);
}

TEST(AppTime, DeltaIsZeroInTheFirstFrameThenTheGivenFrameTime) {
    App app;
    app.update(0.5);
    EXPECT_EQ(app.world().resource<engine::Time>()->delta, 0.0);
    app.update(0.25);
    app.update(0.25);
    EXPECT_EQ(app.world().resource<engine::Time>()->delta, 0.25);
    EXPECT_EQ(app.world().resource<engine::Time>()->elapsed, 0.5);
}

// Both systems use a local of type int, which starts at zero and lasts from frame to frame. Kept
// apart they give 1, 2, 3 and 10, 20, 30; one shared value would end at 23 and 33.
TEST(AppLocals, EachSystemKeepsItsOwnLocalValues) {
    App app;
    struct Totals {
        int a = 0, b = 0;
    };
    app.insert_resource(Totals{});
    app.add_systems(Schedule::Update, [](SystemContext& cx) { cx.res_mut<Totals>()->a = ++cx.local<int>(); });
    app.add_systems(Schedule::Update, [](SystemContext& cx) { cx.res_mut<Totals>()->b = cx.local<int>() += 10; });
    for (int i = 0; i < 3; ++i) app.update(0.0);
    EXPECT_EQ(app.world().resource<Totals>()->a, 3);
    EXPECT_EQ(app.world().resource<Totals>()->b, 30);
}

// Builds the chain root, mid, leaf, with the child as the first argument of set_parent, and leaves
// other outside it to show that the despawn goes no further than the descendants.
TEST(WorldHierarchy, DespawnTakesDescendantsAndRefusesCycles) {
    engine::World w;
    auto root = w.spawn(), mid = w.spawn(), leaf = w.spawn(), other = w.spawn();
    w.set_parent(mid, root);
    w.set_parent(leaf, mid);
    w.set_parent(root, leaf);  // would be a cycle: ignored
    EXPECT_FALSE(w.parent(root));
    EXPECT_EQ(w.children(root), std::vector<Entity>{mid});
    w.insert(leaf, Marker{3});
    w.despawn(root);
    EXPECT_FALSE(w.alive(mid));
    EXPECT_FALSE(w.alive(leaf));
    EXPECT_TRUE(w.alive(other));
    // Asking a dead entity for a component gives null, even though the leaf had a Marker when it
    // went.
    EXPECT_EQ(w.get<Marker>(leaf), nullptr);
}

}  // namespace
