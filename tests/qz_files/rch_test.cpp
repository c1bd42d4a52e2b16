#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qz_files/le.hpp"
#include "qz_files/rch.hpp"
#include "support/rch_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using rch::ControlKind;
using rch::Rect;
using testkit::RchControl;
using testkit::RchDialog;
using Id = ControlKind::Id;

rch::DialogMap parse(const Bytes& file) {
    auto dialogs = rch::DialogFile::parse(file);
    EXPECT_TRUE(dialogs) << dialogs.error().message;
    return dialogs ? *dialogs : rch::DialogMap{};
}

// The controls of a full-screen dialog (no centring) holding the given controls.
std::vector<rch::DialogControl> controls_of(const std::vector<RchControl>& controls) {
    RchDialog d;
    d.number = 1;
    d.controls = controls;
    auto dialogs = parse(testkit::write_rch({d}));
    return dialogs.contains(1) ? dialogs[1].controls : std::vector<rch::DialogControl>{};
}

RchControl control(std::uint8_t kind, Bytes tail, std::int32_t width = 100, std::int32_t height = 20) {
    RchControl c;
    c.kind = kind;
    c.left = 10;
    c.top = 20;
    c.width = width;
    c.height = height;
    c.padding = 3;
    c.tail = std::move(tail);
    return c;
}

TEST(DialogFile, WholeFileErrors) {
    Bytes descending = {'V', '1', '0', 0};
    le::push_u32(descending, 2);
    descending.resize(16, 0);
    for (std::uint32_t off : {40u, 32u}) {
        le::push_u32(descending, off);
        le::push_u32(descending, 0);
    }
    descending.resize(48, 0);
    Bytes index_past_end = {'V', '1', '0', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0, 9};
    Bytes record_past_end = {'V', '1', '0', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 1, 0, 0, 0};

    const struct {
        Bytes file;
        const char* error;
    } cases[] = {
        {{'V', '1', '0'}, "not a V10 dialog file"},
        {{'V', '1', '1', 0}, "not a V10 dialog file"},
        {{'V', '1', '0', 0, 0, 0}, "truncated file"},
        {{'V', '1', '0', 0, 0, 0, 0}, "truncated file"},
        {index_past_end, "truncated file"},
        {descending, "dialog out of bounds"},
        {record_past_end, "dialog out of bounds"},
    };
    for (const auto& c : cases) {
        auto r = rch::DialogFile::parse(c.file);
        ASSERT_FALSE(r) << c.error;
        EXPECT_EQ(r.error(), invalid_data(c.error));
    }
    // The string table shares the first checks only; entries beyond the file are passed over.
    EXPECT_EQ(rch::parse_string_table(cases[1].file).error(), invalid_data("not a V10 dialog file"));
    EXPECT_EQ(rch::parse_string_table(cases[2].file).error(), invalid_data("truncated file"));
    EXPECT_TRUE(rch::parse_string_table(index_past_end));
    EXPECT_TRUE(rch::parse_string_table(descending));

    const Bytes empty = {'V', '1', '0', 0, 0, 0, 0, 0};
    EXPECT_TRUE(parse(empty).empty());
    EXPECT_TRUE(rch::parse_string_table(empty)->empty());
}

TEST(DialogFile, ReadsThroughPathsAndPassesReadErrorsOn) {
    RchDialog d;
    d.number = 7;
    d.title = "Haupt\xFC";
    testkit::ScratchDir dir;
    auto path = dir.write("MeineDialoge.rch", testkit::write_rch({d}, {{3, "Hallo"}}));
    auto dialogs = rch::DialogFile::open(path);
    ASSERT_TRUE(dialogs);
    EXPECT_EQ(dialogs->at(7).title, "Haupt\xC3\xBC");
    auto texts = rch::read_string_table(path);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->at(3), "Hallo");
    EXPECT_EQ(rch::DialogFile::open(dir.path() / "none.rch").error().kind, ErrorKind::NotFound);
    EXPECT_EQ(rch::read_string_table(dir.path() / "none.rch").error().kind, ErrorKind::NotFound);
}

TEST(DialogFile, RecordFields) {
    RchDialog a;
    a.number = 10;
    a.title = "Titel";
    a.identifier = "IDD_B\xFF";  // not UTF-8: replaced
    a.background = 1234;
    a.extra = 0xA1B2C3D4;
    RchDialog later = a;
    later.background = 99;  // same number, later in the file: this one stays
    RchDialog dlg_first;
    dlg_first.number = 11;
    dlg_first.title = "DLG_X";  // an identifier-like title before the real identifier
    dlg_first.identifier = "IDD_REAL";
    RchDialog dlg_only;
    dlg_only.number = 12;
    dlg_only.identifier = "DLG_ONLY";
    RchDialog none;
    none.number = 13;
    none.identifier = "XYZ_NONE";
    RchDialog only_padding;
    only_padding.number = 14;
    only_padding.raw = testkit::rch_record(a);
    only_padding.raw->resize(only_padding.raw->size() - 6);  // padding ends the record
    RchDialog one_byte;
    one_byte.number = 18;
    one_byte.raw = testkit::rch_record(a);
    one_byte.raw->resize(one_byte.raw->size() - 5);  // a single byte after the padding
    RchDialog no_extra;
    no_extra.number = 15;
    no_extra.raw = testkit::rch_record(a);
    no_extra.raw->resize(no_extra.raw->size() - 3);  // background, then one byte of extra
    RchDialog short_record;
    short_record.number = 16;
    short_record.raw = Bytes(23, 0);
    RchDialog no_title;
    no_title.number = 17;
    no_title.raw = Bytes(16, 0);
    for (int i = 0; i < 2; ++i) le::push_u32(*no_title.raw, 640);
    no_title.raw->insert(no_title.raw->end(), {0, 0, 'I', 'D', 'D', '_', 0, 5, 0});

    auto dialogs = parse(testkit::write_rch({a, later, dlg_first, dlg_only, none, only_padding, no_extra,
                                             short_record, no_title, one_byte}));
    ASSERT_EQ(dialogs.size(), 5u);
    EXPECT_EQ(dialogs[10].title, "Titel");
    EXPECT_EQ(dialogs[10].identifier, "IDD_B\xEF\xBF\xBD");
    EXPECT_EQ(dialogs[10].background, 99);
    EXPECT_EQ(dialogs[10].extra, 0xA1B2C3D4u);
    EXPECT_EQ(dialogs[11].identifier, "IDD_REAL");
    EXPECT_EQ(dialogs[12].identifier, "DLG_ONLY");
    EXPECT_EQ(dialogs[15].background, 1234);
    EXPECT_EQ(dialogs[15].extra, 0u);
    EXPECT_EQ(dialogs[17].title, "");
    EXPECT_EQ(dialogs[17].identifier, "IDD_");
    EXPECT_EQ(dialogs[17].background, 5);
}

TEST(DialogFile, SmallDialogsAreCentred) {
    const struct {
        std::uint32_t width, height;
        std::optional<Rect> frame;
        Rect control;
    } cases[] = {
        {320, 200, Rect{160, 140, 480, 340}, Rect{170, 150, 270, 170}},
        {640, 480, std::nullopt, Rect{10, 10, 110, 30}},
        {800, 600, std::nullopt, Rect{10, 10, 110, 30}},
        {0, 200, std::nullopt, Rect{10, 10, 110, 30}},
        {700, 300, Rect{-30, 90, 670, 390}, Rect{-20, 100, 80, 120}},
        {321, 201, Rect{160, 140, 481, 341}, Rect{170, 150, 270, 170}},
    };
    for (const auto& c : cases) {
        RchDialog d;
        d.number = 1;
        d.width = c.width;
        d.height = c.height;
        RchControl ctl;
        ctl.left = 10;
        ctl.top = 10;
        ctl.width = 100;
        ctl.height = 20;
        d.controls = {ctl};
        auto dialogs = parse(testkit::write_rch({d}));
        ASSERT_EQ(dialogs[1].controls.size(), 1u) << c.width;
        EXPECT_EQ(dialogs[1].frame, c.frame) << c.width << "x" << c.height;
        EXPECT_EQ(dialogs[1].controls[0].rect, c.control) << c.width << "x" << c.height;
    }
}

TEST(DialogFile, ControlFieldsAndRejects) {
    auto at = [](std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height) {
        RchControl c;
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        return c;
    };
    RchControl keep_edge = at(640, 480, 1, 1);
    keep_edge.caption = "Buttons";
    keep_edge.style = 1;
    keep_edge.id = 42;
    RchControl default_caption = at(0, 0, 640, 5000);
    default_caption.caption = "Button";
    default_caption.style = 2;
    RchControl style3 = at(1, 1, 1, 1);
    style3.style = 7;
    RchControl fancy_caption = at(1, 1, 1, 1);
    fancy_caption.caption = "Gr\xF6\xDF" "e";
    auto controls = controls_of({keep_edge, at(641, 0, 1, 1), at(0, 481, 1, 1), at(0, 0, 641, 1),
                                 at(0, 0, 0, 1), at(0, 0, 1, 0), at(0, 0, -1, 1), default_caption, style3,
                                 fancy_caption});
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[0].text, "Buttons");
    EXPECT_EQ(controls[0].rect, (Rect{640, 480, 641, 481}));
    EXPECT_EQ(controls[0].id, std::optional<std::uint16_t>(42));
    EXPECT_EQ(controls[0].align, 1);
    EXPECT_EQ(controls[1].text, "");
    EXPECT_EQ(controls[1].id, std::nullopt);
    EXPECT_EQ(controls[1].align, 2);
    EXPECT_EQ(controls[2].align, 0);
    EXPECT_EQ(controls[3].text, "Gr\xC3\xB6\xC3\x9F" "e");

    // Each default caption gives an empty text; control texts without their zero byte drop it.
    for (const char* caption : {"Edit", "Liste", "Button", "Bitmap", "Static", "ListBox", "Control", "Combobox",
                                "Scrollbar", "AniStatic", "HighButton", "SC"}) {
        RchControl c = at(0, 0, 5, 5);
        c.caption = caption;
        auto one = controls_of({c});
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].text, "") << caption;
    }
    RchControl cut = at(0, 0, 5, 5);
    Bytes bytes = testkit::rch_control(cut);
    EXPECT_FALSE(rch::read_control(std::span(bytes).first(bytes.size() - 1)));  // fifth text unterminated
    EXPECT_TRUE(rch::read_control(bytes));
    EXPECT_FALSE(rch::read_control(std::span(bytes).first(25)));

    // A height has no upper bound: the bottom edge is top + height made f32 once (16777218 is
    // exact in f32; rounding the height first and then the sum gives 16777216).
    auto tall = controls_of({at(0, 1, 5, 16777217)});
    ASSERT_EQ(tall.size(), 1u);
    EXPECT_EQ(tall[0].rect, (Rect{0, 1, 5, 16777218.0f}));
}

TEST(DialogFile, EveryKindFromTheFile) {
    using testkit::RchTabStop;
    const std::vector<RchTabStop> stops = {{5, 255, 9}, {40, 1, 30}, {100, 2, 50}};
    const std::vector<rch::TabStop> read_stops = {{255, 0, 5}, {1, 30, 40}, {2, 50, 100}};
    const std::vector<testkit::RchOption> options = {
        {10, 20, 100, 16, -3, 4, "Erste", "a"},
        {10, 40, 100, 16, 0, 0, "Zweite\xE4", "bc"},
    };
    auto controls = controls_of({
        control(1, testkit::text_tail({200, 100, 50}, 3)),
        control(2, testkit::button_tail(501, 502, false)),
        control(2, testkit::button_tail(503, 504, true)),
        control(3, testkit::state_button_tail({11, 12, 13}, true)),
        control(4, testkit::list_tail(stops, {7, 8, 0, 9}, 18, 2)),
        control(5, testkit::combo_tail(stops, 150, 3)),
        control(6, {}),
        control(7, {}),
        control(8, testkit::slider_tail(77, 5), 20, 100),
        control(8, testkit::slider_tail(78, 6), 100, 20),
        control(9, testkit::tab_text_tail(stops, 4)),
        control(10, testkit::edit_tail(30)),
        control(11, testkit::options_tail(options, 600, 9, {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}})),
        control(12, testkit::fader_tail(700, true)),
        control(13, testkit::check_tail(true)),
        control(14, testkit::press_button_tail(801, 802)),
        control(15, {}),
        control(0, {}),  // kind byte 0 is no signature: its bytes become part of the Paint control
        control(16, {}),
        control(31, {}),
    });
    const Id expected[] = {Id::Text, Id::Button, Id::PressButton, Id::StateButton, Id::List, Id::Combo,
                           Id::Anim, Id::Static, Id::Spin, Id::Slider, Id::TabText, Id::Edit,
                           Id::Options, Id::Fader, Id::Check, Id::PressButton, Id::Paint, Id::Unknown,
                           Id::Unknown};
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i].kind.id(), expected[i]) << i;
    // The kind values the users work with.
    EXPECT_EQ(static_cast<int>(Id::Options), 9);
    EXPECT_EQ(static_cast<int>(Id::Paint), 18);
    EXPECT_EQ(static_cast<int>(Id::Unknown), 21);

    EXPECT_EQ(controls[0].colour, (rch::Rgb{200, 100, 50}));
    EXPECT_EQ(controls[0].font, 3);
    EXPECT_EQ(controls[0].rect, (Rect{10, 20, 110, 40}));
    auto* button = controls[1].kind.get<ControlKind::Button>();
    EXPECT_EQ(button->picture, 501);
    EXPECT_EQ(button->hover_picture, 502);
    EXPECT_EQ(controls[2].kind.get<ControlKind::PressButton>()->hover_picture, 504);
    auto* state = controls[3].kind.get<ControlKind::StateButton>();
    EXPECT_EQ(state->pictures, (std::vector<std::uint16_t>{11, 12, 13}));
    EXPECT_TRUE(state->black_clear);
    auto* list = controls[4].kind.get<ControlKind::List>();
    EXPECT_EQ(list->tab_stops, read_stops);
    EXPECT_EQ(list->values, (std::vector<float>{7, 8}));
    EXPECT_EQ(list->row_height, 18);
    EXPECT_EQ(list->style, 2);
    auto* combo = controls[5].kind.get<ControlKind::Combo>();
    EXPECT_EQ(combo->tab_stops, read_stops);
    EXPECT_EQ(combo->drop_height, 150);
    EXPECT_EQ(combo->style, 3);
    EXPECT_EQ(controls[8].kind.get<ControlKind::Spin>()->colour, 77);
    EXPECT_EQ(controls[8].kind.get<ControlKind::Spin>()->style, 5);
    EXPECT_EQ(controls[9].kind.get<ControlKind::Slider>()->colour, 78);
    EXPECT_EQ(controls[10].kind.get<ControlKind::TabText>()->tab_stops, read_stops);
    EXPECT_EQ(controls[10].font, 4);
    EXPECT_EQ(controls[10].colour, rch::Rgb{});  // colour is for Text only
    EXPECT_EQ(controls[11].kind.get<ControlKind::Edit>()->max_length, 30);
    auto* opts = controls[12].kind.get<ControlKind::Options>();
    ASSERT_EQ(opts->items.size(), 2u);
    EXPECT_EQ(opts->items[0], (rch::OptionItem{"Erste", Rect{10, 20, 110, 36}, {-3, 4}}));
    EXPECT_EQ(opts->items[1], (rch::OptionItem{"Zweite\xC3\xA4", Rect{10, 40, 110, 56}, {0, 0}}));
    EXPECT_EQ(opts->picture, 600);
    EXPECT_EQ(opts->flags, 9);
    EXPECT_EQ(opts->colour, (rch::Rgb{1, 2, 3}));
    EXPECT_EQ(opts->selected_colour, (rch::Rgb{4, 5, 6}));
    EXPECT_EQ(opts->third_colour, (rch::Rgb{7, 8, 9}));
    auto* fader = controls[13].kind.get<ControlKind::Fader>();
    EXPECT_EQ(fader->picture, 700);
    EXPECT_TRUE(fader->vertical);
    EXPECT_TRUE(controls[14].kind.get<ControlKind::Check>()->drawn_tick);
    EXPECT_EQ(controls[15].kind.get<ControlKind::PressButton>()->picture, 801);
}

// A control's kind from its kind byte and tail alone (100 wide, 20 high unless given).
std::optional<rch::DialogControl> one(std::uint8_t kind, Bytes tail, std::int32_t w = 100, std::int32_t h = 20) {
    Bytes bytes = testkit::rch_control(control(kind, std::move(tail), w, h));
    return rch::read_control(bytes);
}

TEST(DialogFile, KindTailRules) {
    // Button: pictures and press flag from the even-rounded end of the tail.
    auto b7 = one(2, {1, 0, 2, 0, 0, 1, 0xEE});
    ASSERT_TRUE(b7);
    EXPECT_EQ(b7->kind.get<ControlKind::PressButton>()->picture, 1);
    EXPECT_EQ(b7->kind.get<ControlKind::PressButton>()->hover_picture, 2);
    auto b8 = one(2, {9, 9, 1, 0, 2, 0, 0, 0});
    EXPECT_EQ(b8->kind.get<ControlKind::Button>()->picture, 1);

    // Tails too short for their kind drop the control.
    EXPECT_FALSE(one(2, {1, 0, 2, 0, 0}));
    EXPECT_FALSE(one(8, {1}, 100, 20));          // Slider
    EXPECT_TRUE(one(8, {}, 20, 100));            // Spin needs nothing
    EXPECT_TRUE(one(8, {}, 20, 20));             // square is a Spin
    EXPECT_FALSE(one(10, Bytes(9, 1)));
    EXPECT_FALSE(one(11, {0, 0, 0}));
    EXPECT_FALSE(one(14, Bytes(13, 1)));

    // Edit length clamped to 1..64.
    EXPECT_EQ(one(10, testkit::edit_tail(0))->kind.get<ControlKind::Edit>()->max_length, 1);
    EXPECT_EQ(one(10, testkit::edit_tail(100))->kind.get<ControlKind::Edit>()->max_length, 64);

    // Malformed StateButton and Fader tails give Unknown.
    EXPECT_EQ(one(3, Bytes(17, 1))->kind.id(), Id::Unknown);
    EXPECT_EQ(one(3, testkit::state_button_tail({}, false))->kind.id(), Id::Unknown);
    EXPECT_EQ(one(3, testkit::state_button_tail(std::vector<std::uint16_t>(9, 1), false))->kind.id(), Id::Unknown);
    EXPECT_EQ(one(12, {1, 0, 2, 0})->kind.id(), Id::Unknown);
    EXPECT_EQ(one(12, {1, 0, 1})->kind.id(), Id::Unknown);
    EXPECT_FALSE(one(12, {1, 0, 1, 0})->kind.get<ControlKind::Fader>()->vertical);

    // StateButton pictures that lie past the tail are left out; black_clear is bit 3 of byte 6.
    Bytes state = testkit::state_button_tail({5, 6}, false);
    le::put_u16(state.data() + 16, 4);
    state.resize(25);  // the second picture has one byte left
    auto sb = one(3, state);
    EXPECT_EQ(sb->kind.get<ControlKind::StateButton>()->pictures, (std::vector<std::uint16_t>{5}));
    EXPECT_FALSE(sb->kind.get<ControlKind::StateButton>()->black_clear);

    // List: count capped at 50 and cut by the tail; row height 64 or more gives 0 and 0.
    Bytes list = testkit::list_tail(std::vector<testkit::RchTabStop>(55, {3, 255, 0}), {}, 64, 7);
    le::put_u16(list.data() + 24, 60);
    EXPECT_EQ(one(4, list)->kind.get<ControlKind::List>()->tab_stops.size(), 50u);
    auto list_control = one(4, list);
    auto* l = list_control->kind.get<ControlKind::List>();
    EXPECT_EQ(l->row_height, 0);
    EXPECT_EQ(l->style, 0);
    list.resize(30 + 8 * 10 + 3);  // the eleventh entry has only 3 bytes
    EXPECT_EQ(one(4, list)->kind.get<ControlKind::List>()->tab_stops.size(), 10u);
    Bytes ten_values = testkit::list_tail({}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 0);
    EXPECT_EQ(one(4, ten_values)->kind.get<ControlKind::List>()->values.size(), 10u);
    auto short_list = one(4, {1, 0, 0, 0, 5, 0});
    EXPECT_EQ(short_list->kind.get<ControlKind::List>()->values, (std::vector<float>{5}));

    // Combo defaults when the tail is short.
    Bytes combo = testkit::combo_tail({}, 150, 3);
    combo.resize(29);
    auto combo29 = one(5, combo);
    auto* c29 = combo29->kind.get<ControlKind::Combo>();
    EXPECT_EQ(c29->drop_height, 100);
    EXPECT_EQ(c29->style, 0);
    combo = testkit::combo_tail({}, 150, 3);
    combo.resize(31);
    auto combo31 = one(5, combo);
    auto* c31 = combo31->kind.get<ControlKind::Combo>();
    EXPECT_EQ(c31->drop_height, 150);
    EXPECT_EQ(c31->style, 0);

    // Check: tick drawn only for (byte 9 & 3) == 2.
    EXPECT_FALSE(one(13, testkit::check_tail(false))->kind.get<ControlKind::Check>()->drawn_tick);
    EXPECT_FALSE(one(13, Bytes(9, 2))->kind.get<ControlKind::Check>()->drawn_tick);
    Bytes tick = Bytes(10, 0);
    tick[9] = 6;
    EXPECT_TRUE(one(13, tick)->kind.get<ControlKind::Check>()->drawn_tick);

    // Font 6 or more, or a short tail, gives 0; colour needs three bytes.
    EXPECT_EQ(one(1, testkit::text_tail({1, 2, 3}, 6))->font, 0);
    EXPECT_EQ(one(9, testkit::tab_text_tail({}, 5))->font, 5);
    auto short_text = one(1, {1, 2});
    EXPECT_EQ(short_text->colour, rch::Rgb{});
    EXPECT_EQ(one(1, {1, 2, 3})->colour, (rch::Rgb{1, 2, 3}));

    // Options colours: each only when its u32 fits.
    Bytes opts = testkit::options_tail({}, 1, 2, {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}});
    opts.resize(15);
    auto options_control = one(11, opts);
    auto* o = options_control->kind.get<ControlKind::Options>();
    EXPECT_EQ(o->selected_colour, (rch::Rgb{4, 5, 6}));
    EXPECT_EQ(o->third_colour, rch::Rgb{});
    EXPECT_EQ(o->flags, 0);
}

// The tail of an Options control: 24 fixed bytes, then `body`.
Bytes options_with(std::uint16_t count, const Bytes& body) {
    Bytes tail(24, 0);
    le::put_u16(tail.data(), count);
    tail.insert(tail.end(), body.begin(), body.end());
    return tail;
}

Bytes header(std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h) {
    Bytes b;
    for (std::uint16_t v : {x, y, w, h, std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0}}) {
        le::push_u16(b, v);
    }
    return b;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes text(const char* s) {
    Bytes b(s, s + std::strlen(s));
    b.push_back(0);
    return b;
}

std::vector<std::string> item_texts(const std::vector<rch::OptionItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.text);
    return out;
}

TEST(OptionItems, ScanAndStridePasses) {
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        Bytes tail;
        std::size_t count;
        V expected;
    } cases[] = {
        // Entries at the stride layout are found by both passes.
        {"stride", options_with(2, cat({header(1, 2, 30, 10), text("A"), text("x"), {0, 0},
                                        header(1, 20, 30, 10), text("B"), text("y"), {0, 0}})),
         2, V{"A", "B"}},
        // Odd gaps between entries break the stride, the scan still finds them.
        {"gaps", options_with(2, cat({header(1, 2, 30, 10), text("A"), text("x"), {7, 7, 7},
                                      header(1, 20, 30, 10), text("B"), text("y")})),
         2, V{"A", "B"}},
        // The scan finds a text behind any valid header; the stride pass needs them from 24.
        {"scan only", cat({{1, 0, 0, 0}, Bytes(4, 0), header(5, 5, 50, 12), text("Ja"), text("-")}), 1, V{"Ja"}},
        // Headers out of range are not items.
        {"width 0", options_with(1, cat({header(1, 2, 0, 10), text("A"), text("x")})), 1, V{}},
        {"width 641", options_with(1, cat({header(1, 2, 641, 10), text("A"), text("x")})), 1, V{}},
        {"height 201", options_with(1, cat({header(1, 2, 5, 201), text("A"), text("x")})), 1, V{}},
        {"y 480", options_with(1, cat({header(1, 480, 5, 5), text("A"), text("x")})), 1, V{}},
        {"x 640", options_with(1, cat({header(640, 1, 5, 5), text("A"), text("x")})), 1, V{}},
        {"edges", options_with(1, cat({header(639, 479, 640, 200), text("A"), text("x")})), 1, V{"A"}},
        // A text with a control byte is no item.
        {"control byte", options_with(1, cat({header(1, 2, 5, 5), text("A\tB"), text("x")})), 1, V{}},
        // The stride pass needs the second text; the scan does not.
        {"no second", options_with(1, cat({header(1, 2, 5, 5), text("A")})), 1, V{"A"}},
        // Fewer items than counted: the scan's items stand.
        {"fewer", options_with(3, cat({header(1, 2, 30, 10), text("A"), text("x"), {0, 0}})), 3, V{"A"}},
        {"none asked", options_with(0, cat({header(1, 2, 30, 10), text("A"), text("x")})), 0, V{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(item_texts(rch::read_option_items(c.tail, c.count)), c.expected) << c.name;
    }
}

TEST(OptionItems, StrideWinsWhenTheScanMissesItems) {
    // The second entry's four unread header bytes are not zero: the scan takes them and the
    // text behind them as one candidate with control bytes and so passes over "B". The stride
    // pass reads both entries and, finding exactly the count, wins.
    Bytes second = header(3, 30, 40, 12);
    std::fill(second.begin() + 12, second.end(), std::uint8_t{1});
    const Bytes body = cat({header(1, 2, 30, 10), text("A"), text("Q"), {0, 0}, second, text("B"), text("z"), {0, 0}});
    auto items = rch::read_option_items(options_with(2, body), 2);
    EXPECT_EQ(item_texts(items), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].rect, (Rect{3, 30, 43, 42}));
    // With one more item counted the stride pass falls short and the scan's items stand.
    EXPECT_EQ(item_texts(rch::read_option_items(options_with(3, body), 3)), (std::vector<std::string>{"A"}));
}

TEST(OptionItems, TailWithoutZeroByteIsScannedOnce) {
    // A damaged tail that ends in megabytes of printable bytes with no zero byte: the items in
    // front of it stand, and the rest is passed over in one look rather than once per byte
    // (which would take hours at this size).
    Bytes tail = options_with(5, cat({header(1, 2, 30, 10), text("A"), text("x")}));
    tail.resize(tail.size() + (std::size_t{4} << 20), 'Q');
    EXPECT_EQ(item_texts(rch::read_option_items(tail, 5)), (std::vector<std::string>{"A"}));
}

TEST(StringTable, EntriesAtEvenOffsets) {
    Bytes file = {'V', '1', '0', 0, 1, 0, 0, 0};
    file.resize(16, 0);
    le::push_u32(file, 64);
    le::push_u16(file, 5);
    le::push_u16(file, 0);
    const auto entry = [&](std::uint16_t n, const std::string& s) {
        EXPECT_EQ(file.size() % 2, 0u);
        le::push_u16(file, n);
        file.insert(file.end(), s.begin(), s.end());
        file.push_back(0);
        if (file.size() % 2) file.push_back(0xEE);
    };
    entry(1, "ab");
    EXPECT_EQ(file.size(), 30u);
    entry(2, "abc");
    EXPECT_EQ(file.size(), 36u);
    entry(1, std::string(25, '\x80'));  // replaces the first text
    ASSERT_EQ(file.size(), 64u);
    file.resize(80, 0);
    auto table = rch::parse_string_table(file);
    ASSERT_TRUE(table);
    std::string euros;
    for (int i = 0; i < 25; ++i) euros += "\xE2\x82\xAC";
    EXPECT_EQ(*table, (rch::StringTable{{1, euros}, {2, "abc"}}));

    // No dialogs: the table is empty whatever follows the header.
    Bytes no_count = {'V', '1', '0', 0, 0, 0, 0, 0, 1, 0, 'x', 0};
    EXPECT_TRUE(rch::parse_string_table(no_count)->empty());
    // An unterminated last entry ends the table without error.
    Bytes open_end = {'V', '1', '0', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0,
                      3, 0, 'o', 'k', 0, 0, 4, 0, 'n', 'o'};
    auto partial = rch::parse_string_table(open_end);
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, (rch::StringTable{{3, "ok"}}));
}

}  // namespace
}  // namespace qz
