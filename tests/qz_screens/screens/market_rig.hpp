// The world and dialogs the transfer market's tests share, on top of the squad rig: the human
// (manager slot 0) runs club 1 "Bonn" of country 3 (base-data country 0), season 1998, with his
// Extra slot 1 and so watch list 0; the other clubs 0, 2 and 3 of country 3 play in league
// levels 0, 1 and 2. The transfer list, the offers and the watch list start empty; a test adds
// listings, offers, watched players and stars to the builder, then `open` builds the World, the
// running game and the `Game` with the market dialogs as the patch pass leaves them, and opens
// one dialog on its screen.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/players/transfers.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/market/search.hpp"
#include "squad_rig.hpp"

namespace qz::market_rig {

// The country number as it stands in listings and in the low byte of a player's club word; list()
// fills it in where a listing names none.
inline constexpr std::uint16_t kRigCountry = 3;
inline constexpr std::uint16_t kOwnClub = squad_rig::kRigClub;
// Written to the globals and used to start the game unless a test passes another day to build or
// open.
inline constexpr std::uint16_t kRigDay = 98;
inline constexpr std::int32_t kRigYear = squad_rig::kRigYear;

using Kind = rch::ControlKind;

// Items are 14 pixels high with a step of 16. Three of them end at 2 * 16 + 14 = 46, which fits
// the box 50 pixels high that dialog 287 gives its mode options.
inline Kind::Options market_options(std::size_t n, std::uint16_t flags = 0) {
    Kind::Options options;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        options.items.push_back(rch::OptionItem{"Punkt " + std::to_string(i), {0, y, 100, y + 14}, {}});
    }
    options.flags = flags;
    return options;
}

// One tab stop per column, 50 pixels apart: ten columns put the last at 450, inside the 600 pixels
// of ten_rows. The row height of 14 is what makes its 140 pixels hold ten rows.
inline Kind::List market_list(std::size_t columns = 10) {
    Kind::List list;
    for (std::size_t k = 0; k < columns; ++k) list.tab_stops.push_back(rch::TabStop{255, 0, 50.0f * static_cast<float>(k)});
    list.row_height = 14;
    return list;
}

inline Kind::Combo market_combo() {
    Kind::Combo combo;
    combo.drop_height = 100;
    return combo;
}

// The market dialogs with the controls their screens use, patched as at start.
inline rch::DialogMap market_dialogs() {
    using testkit::DialogBuilder;
    rch::DialogMap map;
    const rch::Rect ten_rows{10, 40, 610, 180};  // ten rows of 14 pixels
    // Control 1 is OK and control 2 is cancel wherever these helpers are used, so a test can click
    // rig.at(1) in those dialogs. The search dialogs 154 and 156 give their own numbers to the
    // confirming button.
    const auto ok = [](DialogBuilder& b) { b.control(Kind::Button{1272, 1273}, {560, 440, 620, 464}, 1); };
    const auto cancel = [](DialogBuilder& b) { b.control(Kind::Button{1260, 1261}, {490, 440, 550, 464}, 2); };
    {
        DialogBuilder b("Transfermarkt am %s");
        b.control(market_list(), ten_rows, 3937);
        // The screen puts the number into this format from two listings on; none and one take
        // their texts from the text table.
        b.control(Kind::Text{}, {10, 190, 300, 204}, 3936, "%d Spieler gelistet");
        b.control(market_combo(), {10, 210, 200, 230}, 3939);
        b.control(market_options(3), {220, 210, 320, 260}, 5658);
        b.control(Kind::Spin{}, {340, 210, 360, 260}, 5660);
        b.control(Kind::Text{}, {370, 210, 400, 224}, 5659);
        b.control(market_options(1), {410, 210, 510, 226}, 3940);
        b.control(Kind::Text{}, {10, 270, 300, 284}, 3941);
        ok(b);
        map[287] = b.build();
    }
    {
        DialogBuilder b("Verhandlung");
        b.control(Kind::Text{}, {10, 30, 300, 44}, 3951, "Angebot für %s");
        b.control(Kind::Text{}, {10, 50, 300, 64}, 3948, "Vorschlag: %s");
        b.control(Kind::Text{}, {10, 70, 300, 84}, 3949);
        b.control(Kind::Text{}, {10, 90, 300, 104}, 3950, "Vertrag: %s");
        b.control(Kind::Text{}, {10, 110, 300, 124}, 3952);
        b.control(Kind::Anim{}, {400, 30, 460, 90}, 1336);
        ok(b);
        cancel(b);
        map[289] = b.build();
    }
    {
        DialogBuilder b("Angebot");
        b.control(Kind::Text{}, {10, 30, 300, 44}, 3957, "Angebot für %s");
        b.control(Kind::Text{}, {10, 50, 300, 64}, 3955, "Vorschlag: %s");
        b.control(Kind::Text{}, {10, 70, 300, 84}, 3956);
        b.control(Kind::Anim{}, {400, 30, 460, 90}, 1336);
        ok(b);
        cancel(b);
        map[290] = b.build();
    }
    {
        DialogBuilder b("Angebote");
        // Nine columns to match the nine cells of an offers row; the watch list below needs
        // twelve.
        b.control(market_list(9), ten_rows, 1313);
        ok(b);
        map[25] = b.build();
    }
    {
        DialogBuilder b("Beobachtet");
        b.control(market_list(12), ten_rows, 1330);
        b.control(Kind::Text{}, {10, 190, 300, 204}, 1329, "%d Spieler beobachtet");
        b.control(market_options(5), {10, 210, 110, 290}, 5843);
        ok(b);
        map[27] = b.build();
    }
    {
        DialogBuilder b("Spieler beobachtet");
        b.control(market_options(3), {10, 40, 110, 90}, 1333);
        b.control(Kind::Anim{}, {400, 30, 460, 90}, 1336);
        map[28] = b.build();
    }
    {
        DialogBuilder b("Stars");
        b.control(market_list(8), ten_rows, 6016);
        b.control(market_list(8), {10, 200, 610, 420}, 6017);
        ok(b);
        map[462] = b.build();
    }
    {
        DialogBuilder b("Vereine");
        b.control(Kind::Text{}, {10, 30, 200, 44}, 4063);
        b.control(market_combo(), {10, 50, 200, 70}, 4064);
        b.control(Kind::Text{}, {210, 30, 300, 44}, 4065, "x");
        b.control(Kind::Text{}, {210, 50, 300, 64}, 4066, "y");
        b.control(market_list(1), {10, 80, 200, 360}, 4060);
        b.control(market_list(7), {210, 80, 630, 360}, 4059);
        b.control(Kind::Text{}, {210, 370, 630, 384}, 6286);
        ok(b);
        map[306] = b.build();
    }
    {
        DialogBuilder b("Suche");
        b.control(Kind::Edit{}, {10, 30, 200, 44}, 2602);
        float x = 10;
        for (const std::uint16_t id : {2630, 2631, 2632, 2633}) {
            b.control(market_combo(), {x, 50, x + 100, 70}, id);
            x += 110;
        }
        // Lays the option groups out in a grid of ten per line, 60 pixels across and 20 down. The
        // integer divisions pick the cell: k = 23 lands at x = 10 + 60 * 3 = 190 and y = 100 + 20
        // * 2 = 140. The 35 groups end at y 176, above the check boxes at 200.
        std::uint16_t k = 0;
        for (const std::uint16_t id : {2603, 2604, 2605, 2606, 2607, 2608, 2609, 2610, 6038, 6039, 6173, 6174, 6175, 2611,
                                       2612, 2613, 2614, 2615, 2616, 2617, 2619, 2618, 2620, 2621, 2624, 2622, 2623, 2625,
                                       2626, 6040, 6166, 6169, 6170, 6171, 6172}) {
            const float cx = 10.0f + 60.0f * static_cast<float>(k % 10);
            const float cy = 100.0f + 20.0f * static_cast<float>(k / 10);
            b.control(market_options(1, 0x400), {cx, cy, cx + 50, cy + 16}, id);
            ++k;
        }
        for (const std::uint16_t id : {6041, 6042, 6287, 6288}) {
            b.control(Kind::Check{}, {10.0f + 60.0f * (id % 7), 200, 60.0f + 60.0f * (id % 7), 214}, id);
        }
        b.control(Kind::Spin{}, {400, 200, 420, 260}, 6148);
        b.control(Kind::Static{}, {430, 200, 470, 240}, 6149);
        b.control(Kind::Button{1272, 1273}, {500, 440, 560, 464}, 2634);
        cancel(b);
        map[154] = b.build();
    }
    {
        DialogBuilder b("Suchergebnis");
        b.control(market_list(10), ten_rows, 2636);
        ok(b);
        map[155] = b.build();
    }
    {
        DialogBuilder b("Suchauftrag");
        b.control(Kind::Edit{}, {10, 30, 200, 44}, 6150);
        b.control(market_options(2), {10, 50, 110, 80}, 2642);
        b.control(market_options(3), {120, 50, 220, 100}, 2650);
        b.control(market_options(2), {230, 50, 330, 80}, 2656);
        // Control ids are unique only within a dialog: 6040 is also in dialog 154, and so are 6148
        // and 6149. Lookups therefore go through the dialog that the view shows.
        b.control(market_options(2), {340, 50, 440, 80}, 6040);
        float x = 10;
        for (const std::uint16_t id : {2666, 2667, 2668, 2669}) {
            b.control(market_combo(), {x, 120, x + 100, 140}, id);
            x += 110;
        }
        b.control(Kind::Check{}, {10, 160, 100, 174}, 2640);
        b.control(Kind::Slider{}, {10, 180, 300, 200}, 2670);
        b.control(Kind::Text{}, {310, 180, 500, 194}, 2641);
        b.control(Kind::Spin{}, {400, 220, 420, 280}, 6148);
        b.control(Kind::Static{}, {430, 220, 470, 260}, 6149);
        b.control(Kind::Button{1272, 1273}, {500, 440, 560, 464}, 2671);
        b.control(Kind::Button{1260, 1261}, {570, 440, 630, 464}, 2672);
        map[156] = b.build();
    }
    // The patches work on the dialogs in the map, so they come after the last one has been added.
    // Screens in the tests thus meet the patched controls, not the plain ones built above.
    screens::market::patch_dialog_287(map);
    screens::market::patch_dialog_462(map);
    screens::market::patch_dialogs_25_27_28(map);
    screens::market::patch_dialogs_289_290(map);
    screens::search::patch_dialogs(map);
    return map;
}

// Starts from the squad rig's texts and lays the market's over them; an id in both takes the text
// from here. The percent signs in the texts are placeholders that the screens fill.
inline std::map<std::uint16_t, std::string> market_texts() {
    std::map<std::uint16_t, std::string> texts = squad_rig::rig_texts();
    const std::map<std::uint16_t, std::string> more = {
        {1029, "keiner"},     {2171, "V"},         {2172, "T"},         {2173, "K"},          {2174, "S"},
        {2178, "neu"},        {2217, "Vertrag"},   {2218, "Preis %s"},  {2219, "Preis %s+"},  {2345, "Alle"},
        {2346, "Liga 1"},     {2347, "Liga 2"},    {2348, "Liga 3"},    {2349, "Ausland"},    {2392, "Niemand"},
        {2393, "Einer"},      {2504, "gratis"},    {2609, "Amateur"},   {2611, "Keiner"},     {2612, "Einer"},
        {3069, "Vertrag"},    {3070, "Leihe"},     {3311, "endet"},     {4044, "Beobachten"}, {4134, "Dienst 0"},
        {4135, "Dienst 1"},   {4136, "Dienst 2"},  {4432, "%s: %.1f%s"}, {4806, "nur Leihe"}, {2271, "egal"},
        {2272, "Inland"},     {2273, "Ausland"},   {2274, "N4"},        {2275, "N5"},         {2276, "N6"},
        {2277, "N7"},         {100, "Pos0"},       {101, "TW"},         {102, "LV"},          {103, "IV"},
        {104, "RV"},          {105, "LIB"},        {106, "DM"},         {107, "LM"},          {108, "RM"},
        {109, "OM"},          {110, "ST"},
    };
    for (const auto& [id, text] : more) texts[id] = text;
    // Seven weekday texts at 1779 to 1785, "Tag0" to "Tag6".
    for (std::uint16_t d = 0; d < 7; ++d) texts[static_cast<std::uint16_t>(1779 + d)] = fmt::format("Tag{}", d);
    return texts;
}

// The fixture behind the market screens. Its vectors and the builder hold the wanted state until
// build turns them into blocks, a World and a Game; changes to them afterwards have no effect on
// what is open. open builds and shows a dialog, send plays an event, answer plays the return of a
// dialog opened from it, and the remaining methods read the view or change the built world.
struct MarketRig : squad_rig::SquadRig {
    // Grows in step with prices. Add through list(), since a listing pushed here directly would
    // shift later prices onto the wrong rows.
    std::vector<testkit::ListingSpec> listings;
    std::vector<std::pair<std::int32_t, std::int32_t>> prices;  // per listing: asking price, second amount
    std::vector<testkit::OfferSpec> offers;
    std::vector<transfers::WatchEntry> watched;
    std::array<std::int16_t, transfers::kMarketSlots> services{};
    // Empty until open or reopen has run; at, list_of, row, text, send and answer all need it.
    std::optional<View> view;

    MarketRig() {
        base->rules.lineup.second_place_kind_words.clear();
        // Kind k gets text 100 + k, the same numbering as the position texts, so kind 7 reads
        // "LM".
        for (std::uint32_t k = 0; k <= 10; ++k) base->rules.lineup.second_place_kind_words.push_back(100 + k);
        testkit::put_i16(b.globals, 20, 1);  // manager slot 0 takes part
        testkit::put_u16(b.globals, 76, kRigDay);
        testkit::put_u16(b.managers[0], 30, kRigCountry);
        testkit::put_u16(b.managers[0], 32, kOwnClub);
        testkit::put_u8(team(), 149, 1);  // his Extra slot: watch list 0
        // Club 0 plays at level 0, the own club and club 2 at level 1, club 3 at level 2.
        constexpr std::uint8_t kLevels[] = {0, 1, 1, 2};
        constexpr const char* kNames[] = {"Aachen", "Bonn", "Celle", "Dorsten"};
        // The names and levels are indexed by club number; entry 1 is the human's own club.
        for (int k = 0; k < 4; ++k) {
            testkit::put_u8(squad_rig::kRigLand.team(b, k), 270, kLevels[k]);
            testkit::put_text(squad_rig::kRigLand.team(b, k), 0, kNames[k]);
        }
    }

    // A player of club `club` of country 3 (another club by default) with a name, a position, a
    // strength and a contract until the season after next.
    Player& other(std::uint16_t id, std::uint16_t club = 2, std::uint8_t position = 6, std::uint8_t strength = 7) {
        // An id outside the builder's players throws here instead of writing elsewhere.
        Player& p = b.players.at(id);
        testkit::put_u16(p, 412, id);
        // The same two name numbers for every player made here, which is why tests see "Lang, B."
        // on each such row and tell players apart by row value.
        testkit::put_u16(p, 414, 5);
        testkit::put_u16(p, 416, 6);
        testkit::put_u8(p, 508, strength);
        testkit::put_u8(p, 509, position);
        // Country in the low byte, club in the high byte: the default club 2 gives 3 + 2 * 256 =
        // 515.
        testkit::put_u16(p, 512, static_cast<std::uint16_t>(kRigCountry | (club << 8)));
        testkit::put_u16(p, 316, static_cast<std::uint16_t>(kRigYear + 2));
        birth(id, 1972);
        return p;
    }
    void list(testkit::ListingSpec listing, std::int32_t price = 0, std::int32_t second = 0) {
        // Country 0 stands for "not given" and becomes the rig's country, so a listing of country
        // 0 cannot be made through this method.
        if (listing.country == 0) listing.country = kRigCountry;
        listings.push_back(listing);
        prices.emplace_back(price, second);
    }

    // The World, the running game on `day` and the Game with the market dialogs.
    void build(std::uint16_t day = kRigDay) {
        // Replaces the day the constructor wrote, so that the world and the started game agree on
        // it.
        testkit::put_u16(b.globals, 76, day);
        std::vector<std::uint8_t> list = testkit::transfer_list_block(listings);
        // The block is made from the listings without these amounts, so they are written in
        // afterwards. Records are 28 bytes after a header of 8, with the price at 16 and the
        // second amount at 20: for the second listing that is offsets 52 and 56.
        for (std::size_t i = 0; i < prices.size(); ++i) {
            le::put_u32(list.data() + 8 + 28 * i + 16, static_cast<std::uint32_t>(prices[i].first));
            le::put_u32(list.data() + 8 + 28 * i + 20, static_cast<std::uint32_t>(prices[i].second));
        }
        block(single_block_name(transfers::kTransferListAddress), std::move(list));
        block(single_block_name(transfers::kOffersAddress), testkit::offers_block(offers));
        std::vector<std::uint16_t> ids;
        for (const transfers::WatchEntry& e : watched) ids.push_back(static_cast<std::uint16_t>(e.player));
        std::vector<std::uint8_t> watch = testkit::watch_list_block(ids);
        // watch_list_block receives only the ids; the other values are filled in here. Rows are 16
        // bytes after a header of 4, so the second starts at 20. The four bytes written at row + 2
        // reach up to byte 5, and byte 6 follows on its own.
        for (std::size_t i = 0; i < watched.size(); ++i) {
            std::uint8_t* row = watch.data() + 4 + 16 * i;
            le::put_u32(row + 2, watched[i].bytes_2);
            row[6] = watched[i].byte_6;
            le::put_u16(row + 8, static_cast<std::uint16_t>(watched[i].value_8));
            le::put_u32(row + 12, static_cast<std::uint32_t>(watched[i].value_12));
        }
        // One 16-bit value per market slot, from 814 on. This lies behind the watch rows: fifty of
        // them would end at 4 + 16 * 50 = 804.
        for (std::size_t s = 0; s < services.size(); ++s) le::put_u16(watch.data() + 814 + 2 * s, static_cast<std::uint16_t>(services[s]));
        block(transfers::watch_list_name(0), std::move(watch));
        // Comes after all the blocks are in place, because the world is made from them, and before
        // the Game that the dialogs are served from.
        start(day);
        game.emplace(std::filesystem::path{}, market_dialogs(), base, market_texts(), std::map<std::uint16_t, std::string>{});
    }

    // Builds and opens dialog `dialog` on `screen`.
    void open(DialogScreen& screen, std::uint16_t dialog, const DialogArgs& args = args::Plain{}, std::uint16_t day = kRigDay) {
        // Builds anew on each call, so changes a test made to an earlier world are gone. To keep
        // them, use reopen.
        build(day);
        reopen(screen, dialog, args);
    }
    void reopen(DialogScreen& screen, std::uint16_t dialog, const DialogArgs& args = args::Plain{}) {
        // The parameter hides the member function of the same name, hence this->dialog.
        view = View::make(this->dialog(dialog), dialog);
        ScreenContext c = context(dialog);
        screen.open(c, *view, args);
    }
    // The event as the host passes it: the view's own reaction first.
    Transition send(DialogScreen& screen, const UiEvent& event) {
        // When the view does not pass the event on, the screen never sees it and the test gets
        // Stay. A Stay alone therefore does not show that the screen handled the event.
        if (!view->handle_event(dialog(view->dialog), event)) return transition::Stay{};
        ScreenContext c = context(view->dialog);
        return screen.event(c, *view, event, false);
    }
    Transition answer(DialogScreen& screen, CycleAnswer a) {
        // No second dialog runs in the tests: the answer is handed straight to the screen, as if
        // the dialog it asked for had just closed.
        ScreenContext c = context(view->dialog);
        return screen.returned(c, *view, a);
    }
    // Turns a control id into its index in the dialog. Events and view->states take this index,
    // not the id.
    std::size_t at(std::uint16_t id) const { return squad_rig::rig_index(dialog(view->dialog), id); }
    // The id must name a list control of the open dialog, because the result of the cast is
    // dereferenced unchecked.
    const widget::List& list_of(std::uint16_t id) const { return *view->states[at(id)].as<widget::List>(); }
    std::vector<std::string> row(std::uint16_t id, std::size_t r) const { return squad_rig::rig_cells(list_of(id).items.at(r)); }
    std::string text(std::uint16_t id) const { return view->control_text(at(id)); }
    // The current sheet's i32 field of the own club.
    std::int32_t sheet(int field) { return state.world ? screen_team().get_at<records::I32>(1152 + field, "market rig") : 0; }
    // Teams of all countries share one array, so the club number counts from the country's first
    // team.
    const Team& screen_team() const { return state.world->teams[static_cast<std::size_t>(squad_rig::kRigLand.first_team) + kOwnClub]; }
    Team& screen_team_mut() { return state.world->teams[static_cast<std::size_t>(squad_rig::kRigLand.first_team) + kOwnClub]; }
    // Gives the own club exactly this credit line by moving its cash.
    void set_credit_line(std::int64_t amount) {
        // Works before a dialog is open too, with 287 as the dialog for the context. The world
        // must have been built.
        ScreenContext c = context(view ? view->dialog : 287);
        const std::int64_t now = screens::market::own_credit_line(c);
        Team& t = screen_team_mut();
        const std::int64_t cash = t.get_at<std::int64_t>(1128, "market rig");
        // Moves the cash by the missing difference, which relies on the credit line following the
        // cash one for one. With cash 500, a line of 800 and a wanted 1000, the cash becomes 500 +
        // 1000 - 800 = 700.
        t.put_at<std::int64_t>(1128, cash + amount - now, "market rig");
    }
};

// The transition a screen returns to have another dialog opened, for comparison with the result of
// send.
inline Transition market_opens(std::uint16_t dialog, DialogArgs args) { return transition::Open{CycleRequest{dialog, std::move(args)}}; }
// Messages are dialog 380 with a text number, so a test names only the number it expects.
inline Transition market_message(std::uint16_t text) { return market_opens(380, args::Text{text}); }

}  // namespace qz::market_rig
