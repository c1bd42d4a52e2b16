/*
 * Adds a medical department to the demo installation: three dialogs with their texts, two tables
 * of injury kinds in the executable, three icons, and three players of the saved club in different
 * states of health. The helpers build controls and player records, and the functions at the end
 * hand them to the plan, the executable and the world. Text ids tie the parts together: the injury
 * names are stored from kDemoInjuryNames on, and the executable's table points to the same ids. In
 * the world, medical_player creates a squad member and medical_injury adds an injury to him.
 */
#include "support/installation/medical.hpp"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qz_files/le.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// The index of the saved club's Team record: clubs follow the nation's first team in order.
constexpr std::size_t kMedicalOwnTeam = static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub;
constexpr std::uint32_t kMedicalInjuryNamesAddress = 0x8A8758;
// Ten bytes per injury kind; byte 6 of a kind's record is not 0 when it may be treated.
constexpr std::uint32_t kMedicalTreatmentAddress = 0x8AC340;
constexpr std::array<std::array<std::uint8_t, 3>, 3> kMedicalOptionColours{{{0, 0, 0}, {200, 0, 0}, {128, 128, 128}}};

RchControl medical_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                        const std::string& caption = "") {
    return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

RchControl medical_button(std::uint32_t left, std::uint32_t top, const std::string& caption, std::uint16_t picture,
                          std::uint16_t id) {
    // The button claims two picture numbers, the one given and its successor.
    return rch_item(2, left, top, 60, 24, file_text(caption),
                    button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}

// An empty column list is allowed and gives a list without tab stops, as the remarks list 2587
// uses it.
RchControl medical_list(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                        const std::vector<std::uint16_t>& columns, std::uint16_t id) {
    std::vector<RchTabStop> stops;
    for (const std::uint16_t x : columns) stops.push_back({x, 255, 0});
    return rch_item(4, left, top, width, height, "", list_tail(stops, {}, 14, 0), id);
}

// The options stand side by side, 100 pixels apart and 96 wide, so the third of three starts at x
// = 200 and the control is 300 wide. A longer label has to fit into the 96 pixels.
RchControl medical_options(std::uint32_t left, std::uint32_t top, const std::vector<std::string>& labels, std::uint16_t id) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({static_cast<std::uint16_t>(k * 100), 0, 96, 16, 0, 0, file_text(labels[k]), ""});
    }
    return rch_item(11, left, top, static_cast<std::int32_t>(100 * labels.size()), 18, "",
                    options_tail(items, 0, 0, kMedicalOptionColours), id);
}

// The department: the injured and remarked players, the remarks, the doping lab's button, OK.
RchDialog medical_department_dialog() {
    RchDialog d = sample_dialog(151, file_text("Ärzteteam"));
    d.controls = {
        medical_list(10, 40, 620, 240, {0, 110, 150, 180, 300, 330, 370, 410, 520}, 2586),
        medical_list(10, 300, 620, 110, {}, 2587),
        medical_button(20, 440, "Doping", kDemoDopingPicture, 4929),
        medical_button(560, 440, "OK", 1272, 1),
    };
    return d;
}

// OK has the id 3060 here instead of the usual 1. The text 3059 starts empty, and the one above it
// keeps its %s as a format text.
RchDialog medical_report_dialog() {
    RchDialog d = sample_dialog(210, file_text("Behandlung"));
    d.controls = {
        medical_text(20, 60, 600, 3058, "Die Behandlung von %s:"),
        medical_text(20, 90, 600, 3059),
        medical_button(560, 440, "OK", 1272, 3060),
    };
    return d;
}

// The lab: the squad, intensity and preparation, administer, the multi-player button, OK and
// the way out without a change.
RchDialog medical_doping_dialog() {
    RchDialog d = sample_dialog(394, file_text("Dopinglabor"));
    d.controls = {
        medical_list(10, 40, 620, 300, {0, 130, 170, 200, 230, 270, 310, 360, 410}, 4926),
        medical_options(20, 360, {"Normal", "Hoch"}, 4927),
        medical_options(20, 390, {"Mittel A", "Mittel B", "Mittel C"}, 4928),
        medical_button(20, 440, "Spritzen", kDemoAdministerPicture, 4930),
        medical_button(100, 440, "Mitspieler", kDemoMultiplayerPicture, 5485),
        medical_button(490, 440, "Abbruch", 1260, 2),
        medical_button(560, 440, "OK", 1272, 1),
    };
    return d;
}

std::vector<RchText> medical_text_records() {
    // These records are written as plain text because the loop at the end passes each one through
    // file_text. Calling file_text on an entry here would convert it twice.
    std::vector<RchText> texts = {
        {2516, "Ärzteteam"}, {2116, "Keine Verletzten"}, {1705, "keine Partie"}, {1706, "Saisonende"},
        {1707, "Die Behandlung schlug gut an."}, {1708, "Die Behandlung half ein wenig."},
        {1709, "Die Behandlung half nicht."}, {1710, "Die Behandlung schadete."}, {1711, "Er ist wieder fit."},
        {1712, "Keine Behandlung möglich."}, {1713, "Die Verletzung ist schwer."}, {1714, "Er muss pausieren."},
        {1715, "Er fällt lange aus."}, {1716, "Behandlungsbericht"}, {1717, "Das sind Sie selbst."},
        {1718, "%s ist kein Spieler."}, {3132, "Planen nur am ersten Tag der Woche."},
        {3133, "Nicht bei Ihnen selbst."}, {4068, "%s will nicht gedopt werden."}, {4069, "%s lehnt ab."},
        {4070, "%s hatte schon ein Mittel."}, {4071, "%s hat das Mittel bekommen."},
        {4449, "Müde"}, {4450, "Angeschlagen"}, {4451, "Formschwach"},
        {4946, "ist wieder ganz der Alte"}, {4947, "ist noch nicht so weit"}, {4948, "ist sehr schwach"},
        {4949, "ist schwach"}, {4950, "braucht noch Zeit"},
    };
    // The array's size is kDemoInjuryKinds, so the constant and the eight names must change
    // together: a smaller constant does not compile, and a larger one leaves null pointers that
    // the loop below would turn into strings.
    const char* injuries[kDemoInjuryKinds] = {"Prellung", "Zerrung", "Muskelfaserriss", "Bänderriss",
                                              "Knochenbruch", "Kreuzbandriss", "Grippe", "Kur"};
    for (std::uint16_t k = 0; k < kDemoInjuryKinds; ++k) texts.push_back({static_cast<std::uint16_t>(kDemoInjuryNames + k), injuries[k]});
    for (RchText& t : texts) t.text = file_text(t.text);
    return texts;
}

// A player of the saved club's squad list: names, birth date, position, strength, abilities,
// the contract's last year and his own number.
void medical_player(WorldBuilder& b, std::uint16_t id, const std::string& first, const std::string& last,
                    std::uint8_t ability) {
    // Call this once per player: each call appends the id to the squad and two more names to the
    // list. The id goes into the slot at the old count, then the count is raised to cover it.
    Team& own = b.teams[kMedicalOwnTeam];
    const std::uint16_t count = own.get_at<records::U16>(242, "medical_world");
    put_u16(own, 466 + 2 * std::size_t{count}, id);
    put_u16(own, 242, static_cast<std::uint16_t>(count + 1));

    Player& p = b.players[id];
    // The index is taken before the name is added, so that it equals the place the name is about
    // to get. Swapping the two lines would make it point one too far.
    put_u16(p, 414, static_cast<std::uint16_t>(b.names.size()));
    b.names.push_back(first);
    put_u16(p, 416, static_cast<std::uint16_t>(b.names.size()));
    b.names.push_back(last);
    put_u16(p, 412, id);
    put_u8(p, 328, 4);
    put_u8(p, 329, 5);
    put_u16(p, 330, 1975);
    put_u8(p, 509, 6);
    put_u8(p, 508, 4);
    put_u16(p, 512, static_cast<std::uint16_t>(kSavedNation | (kSavedClub << 8)));
    put_u8(p, 517, static_cast<std::uint8_t>(kSavedNation));
    put_u16(p, 316, 2001);
    // The seven ability bytes get the same value, so the caller sets a player's strength or
    // weakness with one number.
    for (std::int64_t at = 623; at <= 629; ++at) put_u8(p, at, ability);
}

// An injury of kind kDemoInjuryKind that began on season day `began` and ends `days` from today.
void medical_injury(WorldBuilder& b, std::uint16_t id, std::int32_t days, std::uint16_t began) {
    Player& p = b.players[id];
    put_u8(p, 520, kDemoInjuryKind);
    put_u16(p, 440, began);
    put_u16(p, 442, kSavedSeasonYear);
    // The end is a day of the year and not a duration: if the saved day were 100, an injury of 10
    // days would store 110. It is not carried over into a new year, so the sum has to stay within
    // the current one.
    put_u16(p, 444, static_cast<std::uint16_t>(kSavedDayOfYear + days));
}

}  // namespace

void medical_dialogs(GameInstallationPlan& plan) {
    for (RchDialog d : {medical_department_dialog(), medical_report_dialog(), medical_doping_dialog()}) {
        plan.dialogs.push_back(std::move(d));
    }
    for (RchText& text : medical_text_records()) plan.texts.push_back(std::move(text));
}

void medical_exe(PeBuilder& exe) {
    for (std::uint32_t k = 0; k < kDemoInjuryKinds; ++k) {
        // Names take 4 bytes per kind and treatment records 10, of which only byte 6 is written:
        // for kind 2 that is 0x8AC340 + 26 = 0x8AC35A. One kind gets 0 there, so that the refusal
        // of a treatment can be tried too.
        exe.poke_u32(kMedicalInjuryNamesAddress + 4 * k, kDemoInjuryNames + k);
        exe.poke_u8(kMedicalTreatmentAddress + 10 * k + 6, k == kDemoUntreatableKind ? 0 : 1);
    }
}

void medical_files(GameInstallationPlan& plan) {
    // The squad lists' injury mark and the department's two row icons.
    for (const auto& [id, name, pixels] :
         {std::tuple{std::uint16_t{1281}, "Bilder/Verletzt.bmp", filled_pixels(12, 12, 220, 30, 30, 255)},
          std::tuple{std::uint16_t{1910}, "Bilder/Behandlung.bmp", filled_pixels(14, 12, 30, 160, 60, 255)},
          std::tuple{std::uint16_t{1911}, "Bilder/Kur.bmp", filled_pixels(14, 12, 40, 90, 200, 255)}}) {
        // The graphics entry maps the number to a name and the archive stores the picture under
        // that name, so both have to use the same one.
        plan.graphics.push_back({id, name});
        plan.main_archive.push_back({name, bmp_file(pixels), false});
    }
}

void medical_world(WorldBuilder& b) {
    // Strong players take a doping, the weak one never does.
    medical_player(b, kDemoLongInjured, "Lutz", "Gips", 100);
    medical_player(b, kDemoShortInjured, "Mats", "Zerr", 50);
    medical_player(b, kDemoRemarked, "Uwe", "Matt", 100);

    medical_injury(b, kDemoLongInjured, kDemoLongInjuryDays, 60);
    // These writes replace the whole byte or word and keep no earlier bits, which suits players
    // set up just above. To give a player two states, combine the bits in one value: a second
    // write to the same offset would erase the first.
    put_u8(b.players[kDemoLongInjured], 592, 0x40);  // a treatment stage runs
    put_u8(b.players[kDemoLongInjured], 589, 0x06);  // had a doping
    medical_injury(b, kDemoShortInjured, kDemoShortInjuryDays, 95);
    // The word at 504 holds separate bits for the plan (0x1000) and the remark (0x2000), and the
    // byte at 589 does so for a past doping and a planned one. Spreading them over the players
    // shows each state on its own.
    put_u16(b.players[kDemoShortInjured], 504, 0x1000);  // on the treatment plan
    put_u16(b.players[kDemoRemarked], 504, 0x2000);      // a fitness remark
    put_u8(b.players[kDemoRemarked], 589, 0x40);         // marked for a doping
}

void medical_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
