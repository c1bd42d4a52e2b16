/*
 * Turns one constant table of screens into the registry that the host works with.
 * `screen_registry` walks the table in order, calls the factory of each row that has one, and lets
 * `entry` pair the new screen with the dialog numbers which that screen itself reports.
 * `dialog_map` then inverts such a registry, so that a dialog number leads to a position in it.
 * Table row and registry entry share the same index, which makes the row order part of the
 * contract. `screen_count` and `screens_to_build` read the table alone and construct no screens.
 */
#include "qz_screens/host/registry.hpp"

#include "qz_screens/host/notices.hpp"
#include "qz_screens/screens/finances/bank.hpp"
#include "qz_screens/screens/finances/donations.hpp"
#include "qz_screens/screens/finances/finances.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "qz_screens/screens/finances/kalkulation_income.hpp"
#include "qz_screens/screens/finances/kalkulation_settings.hpp"
#include "qz_screens/screens/finances/merchandise.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/market/offers.hpp"
#include "qz_screens/screens/market/search.hpp"
#include "qz_screens/screens/market/stars.hpp"
#include "qz_screens/screens/market/transfer_list.hpp"
#include "qz_screens/screens/market/watch_list.hpp"
#include "qz_screens/screens/office/board.hpp"
#include "qz_screens/screens/office/calendar.hpp"
#include "qz_screens/screens/help.hpp"
#include "qz_screens/screens/honours/betting.hpp"
#include "qz_screens/screens/honours/honours.hpp"
#include "qz_screens/screens/honours/abilities.hpp"
#include "qz_screens/screens/honours/beliebtheit.hpp"
#include "qz_screens/screens/honours/confidence.hpp"
#include "qz_screens/screens/honours/privates.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "qz_screens/screens/honours/pay.hpp"
#include "qz_screens/screens/honours/scores.hpp"
#include "qz_screens/screens/honours/season_records.hpp"
#include "qz_screens/screens/honours/trainer_erfolge.hpp"
#include "qz_screens/screens/honours/vergleich.hpp"
#include "qz_screens/screens/finances/grounds.hpp"
#include "qz_screens/screens/finances/illegal.hpp"
#include "qz_screens/screens/finances/stadium.hpp"
#include "qz_screens/screens/market/naturalisation.hpp"
#include "qz_screens/screens/market/partner.hpp"
#include "qz_screens/screens/market/talk.hpp"
#include "qz_screens/screens/office/camp.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/contacts/club_contact.hpp"
#include "qz_screens/screens/contacts/fans.hpp"
#include "qz_screens/screens/contacts/negotiation.hpp"
#include "qz_screens/screens/contacts/relations.hpp"
#include "qz_screens/screens/contacts/staff_post.hpp"
#include "qz_screens/screens/office/contacts.hpp"
#include "qz_screens/screens/office/duties.hpp"
#include "qz_screens/screens/office/friendly.hpp"
#include "qz_screens/screens/office/hub_screen.hpp"
#include "qz_screens/screens/office/konfig3d.hpp"
#include "qz_screens/screens/office/menu_text.hpp"
#include "qz_screens/screens/office/musik.hpp"
#include "qz_screens/screens/office/notepad.hpp"
#include "qz_screens/screens/office/office.hpp"
#include "qz_screens/screens/office/optionen.hpp"
#include "qz_screens/screens/office/plan_popup.hpp"
#include "qz_screens/screens/office/popups.hpp"
#include "qz_screens/screens/office/planner.hpp"
#include "qz_screens/screens/office/team_menu.hpp"
#include "qz_screens/screens/office/year.hpp"
#include "qz_screens/screens/save.hpp"
#include "qz_screens/screens/squad/comparison.hpp"
#include "qz_screens/screens/squad/discipline.hpp"
#include "qz_screens/screens/squad/extensions.hpp"
#include "qz_screens/screens/squad/formations.hpp"
#include "qz_screens/screens/squad/opponent.hpp"
#include "qz_screens/screens/squad/player_dialogs.hpp"
#include "qz_screens/screens/squad/playerinfo.hpp"
#include "qz_screens/screens/squad/prematch.hpp"
#include "qz_screens/screens/squad/squad_list_screen.hpp"
#include "qz_screens/screens/squad/squad_lists.hpp"
#include "qz_screens/screens/squad/tactics_screen.hpp"
#include "qz_screens/screens/start/network.hpp"
#include "qz_screens/screens/start/new_game_summary.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/start/setup/club.hpp"
#include "qz_screens/screens/start/setup/setup.hpp"
#include "qz_screens/screens/start/setup/trainer.hpp"
#include "qz_screens/screens/start/jobs.hpp"
#include "qz_screens/screens/start/start.hpp"
#include "qz_screens/screens/training/career.hpp"
#include "qz_screens/screens/training/doping.hpp"
#include "qz_screens/screens/training/medical.hpp"
#include "qz_screens/screens/training/editor.hpp"
#include "qz_screens/screens/training/individual.hpp"
#include "qz_screens/screens/training/licence.hpp"
#include "qz_screens/screens/training/long_term.hpp"
#include "qz_screens/screens/training/performance.hpp"
#include "qz_screens/screens/training/rooms.hpp"
#include "qz_screens/screens/training/settings.hpp"
#include "qz_screens/screens/training/training.hpp"
#include "qz_screens/screens/training/youth.hpp"
#include "qz_screens/screens/training/youth_pool.hpp"
#include "qz_screens/screens/training/youth_tables.hpp"

namespace qz::registry {
namespace {

using Factory = std::unique_ptr<DialogScreen> (*)();

// Gives screens of unrelated types one common function signature, so that a table row can hold a
// plain `Factory` pointer. The `std::unique_ptr<S>` converts to a pointer to `DialogScreen` on
// return, and the screen is later deleted through that base, which its virtual destructor allows.
// `S` has to derive from `DialogScreen` and be constructible without arguments. Each call creates
// a separate screen, so two registries never share the state that screens keep in their fields.
template <typename S> std::unique_ptr<DialogScreen> make() { return std::make_unique<S>(); }

// A row is a recipe for a screen and does not own one. That keeps it copyable, which the braced
// list in `plans` needs: elements of an initializer list are copied into the vector, and a row
// holding a `std::unique_ptr` could not be.
struct ScreenPlan {
    // Not unique: "screens/jobs" stands at rows 13, 14 and 16, for example. A screen is therefore
    // identified by its position, not by this name. The view does not own its text, so it has to
    // point to something that lives as long as the registries built from it, as the string
    // literals in the table do.
    std::string_view name;
    // Reaches the registry only for a row without a factory. For a row with one, `entry` asks the
    // constructed screen for its numbers and this list is not consulted, nor are the two lists
    // compared. To change which dialogs a built screen serves, change the screen's own `dialogs()`
    // and keep the row in step with it.
    std::vector<std::uint16_t> dialogs;
    // Holding the function and not its result means that reading the table creates no screen;
    // construction waits until `screen_registry` calls the pointer.
    Factory make;  // nullptr: the screen is still to build
};

// The registry in order. This table is the one place that says which screens exist: an entry
// whose factory is nullptr is still to build, and a request for one of its dialogs is answered
// like one for a dialog that no screen serves.
const std::vector<ScreenPlan>& plans() {
    // Built once, on the first call, and shared by all later ones; the language makes this
    // initialisation safe when several threads arrive together. The number behind each row is its
    // index and becomes the position in the registry. A row put in the middle shifts all rows
    // after it by one: a new row before 5 would move the club choice to 6. When two screens claim
    // the same dialog number, the order also decides which one `dialog_map` keeps.
    static const std::vector<ScreenPlan> table = {
        {"screens/start_menu", {9}, make<screens::start::StartMenu>},  // 0
        {"screens/dialog_424", {424}, make<screens::start::SavedGames>},  // 1
        {"screens/start/setup", {140}, make<screens::start::setup::FrameScreen>},  // 2
        {"screens/dialog_209", {209}, make<screens::start::setup::HumansScreen>},  // 3
        {"screens/dialog_212", {212}, make<screens::start::setup::NameScreen>},  // 4
        {"screens/start/setup/club", {304}, make<screens::start::setup::club::ClubChoice>},  // 5
        {"screens/dialog_352", {352}, make<screens::start::setup::club::NationChoice>},  // 6
        {"screens/start/setup/trainer", {374}, make<screens::start::setup::trainer::TrainerScreen>},  // 7
        {"screens/dialog_491", {491}, make<screens::start::setup::BirthScreen>},  // 8
        {"screens/dialog_256", {256}, make<screens::new_game_summary::NewGameSummaryScreen>},  // 9
        {"screens/dialog_474", {474}, make<screens::start::network::PlayerScreen>},  // 10
        {"screens/start/network", {473}, make<screens::start::network::BirthScreen>},  // 11
        {"screens/dialog_416", {416}, make<screens::start::network::LobbyScreen>},  // 12
        {"screens/jobs", {99}, make<screens::jobs::OffersScreen>},  // 13
        {"screens/jobs", {103}, make<screens::jobs::TalksScreen>},  // 14
        {"screens/dialog_102", {102}, make<screens::jobs::FailedScreen>},  // 15
        {"screens/jobs", {104}, make<screens::jobs::WelcomeScreen>},  // 16
        {"screens/popups", {384}, make<screens::popups::QuestionPopup>},  // 17
        {"screens/message", {380}, make<screens::popups::NoticePopup>},  // 18
        {"screens/training_notice", {241, 242, 243}, make<notices::TrainingNotice>},  // 19
        {"screens/popups", {506}, make<screens::popups::PlanFilePopup>},  // 20
        {"screens/week_overlay", {381}, make<screens::popups::WeekOverlayScreen>},  // 21
        {"screens/calendar", {1000, 1001, 1002, 1003, 1004}, make<screens::calendar::CalendarScreen>},  // 22
        {"screens/hub", {147, 429, 302}, make<screens::hub::HubScreen>},  // 23
        {"screens/formations", {244}, make<screens::formations::FormationsScreen>},  // 24
        {"screens/special", {386}, make<screens::special::SpecialScreen>},  // 25
        {"screens/duties", {418}, make<screens::duties::DutiesScreen>},  // 26
        {"screens/medical", {151}, make<screens::medical::MedicalScreen>},  // 27
        {"screens/medical", {210}, make<screens::medical::TreatmentReportScreen>},  // 28
        {"screens/dialog_81", {81, 82, 83}, make<screens::opponent::OpponentScreen>},  // 29
        {"screens/playerinfo", {399, 402, 400, 401}, make<screens::playerinfo::PlayerInfoScreen>},  // 30
        {"screens/office", {483, 504}, make<screens::office::OfficeScreen>},  // 31
        {"screens/menu_text", {501}, make<screens::menu_text::MenuTextScreen>},  // 32
        {"screens/discipline", {195}, make<screens::discipline::BonusScreen>},  // 33
        {"screens/discipline", {85}, make<screens::discipline::FineScreen>},  // 34
        {"screens/player_name_notice", {86, 87, 88}, make<notices::PlayerNameNotice>},  // 35
        {"screens/discipline", {392}, make<screens::discipline::FineResultScreen>},  // 36
        {"screens/planner", {412}, make<screens::planner::ScheduleScreen>},  // 37
        {"screens/planner", {413}, make<screens::planner::OverviewScreen>},  // 38
        {"screens/notepad", {397}, make<screens::notepad::NotepadScreen>},  // 39
        {"screens/konfig3d", {511}, make<screens::konfig3d::SettingsScreen>},  // 40
        {"screens/musik", {259}, make<screens::musik::MusicScreen>},  // 41
        {"screens/optionen", {503}, make<screens::optionen::OptionsScreen>},  // 42
        {"screens/prematch", {358}, make<screens::prematch::LeagueScreen>},  // 43
        {"screens/prematch_short", {201}, make<screens::prematch::CupScreen>},  // 44
        {"screens/play_time", {158}, make<screens::doping::PlayTimeScreen>},  // 45
        {"screens/save", {489}, make<screens::save::SaveScreen>},  // 46
        {"screens/youth_tables", {430}, make<screens::youth_tables::YouthTablesScreen>},  // 47
        {"screens/doping", {394}, make<screens::doping::DopingScreen>},  // 48
        {"screens/year", {348}, make<screens::year::YearPlanner>},  // 49
        {"screens/finances", {349}, make<screens::finances::FinancesScreen>},  // 50
        {"screens/finances", {417}, make<screens::finances::StatementScreen>},  // 51
        {"screens/bank", {16}, make<screens::bank::LoanScreen>},  // 52
        {"screens/bank", {335}, make<screens::bank::DepositsScreen>},  // 53
        {"screens/bank", {138}, make<screens::bank::DepositScreen>},  // 54
        {"screens/bank", {24}, make<screens::bank::NoticeScreen>},  // 55
        {"screens/dialog_448", {448, 450, 451, 458, 457, 446}, make<screens::kalkulation::AccountRowsScreen>},  // 56
        {"screens/kalkulation", {447}, make<screens::kalkulation::LevelScreen>},  // 57
        {"screens/kalkulation", {454, 453}, make<screens::kalkulation::WageScreen>},  // 58
        {"screens/kalkulation", {459}, make<screens::kalkulation::BonusScreen>},  // 59
        {"screens/kalkulation", {122}, make<screens::kalkulation::ServiceScreen>},  // 60
        {"screens/kalkulation", {137}, make<screens::kalkulation::TicketScreen>},  // 61
        {"screens/kalkulation", {125}, make<screens::kalkulation::AdvertisingScreen>},  // 62
        {"screens/kalkulation", {115}, make<screens::kalkulation::MerchandisePageScreen>},  // 63
        {"screens/merchandise", {56}, make<screens::merchandise::MerchandiseScreen>},  // 64
        {"screens/merchandise", {57}, make<screens::merchandise::ArticleScreen>},  // 65
        {"screens/merchandise", {372}, make<screens::merchandise::AccountScreen>},  // 66
        {"screens/illegal", {442}, make<screens::illegal::IllegalDealingsScreen>},  // 67
        {"screens/kalkulation", {130}, make<screens::kalkulation::ContractorScreen>},  // 68
        {"screens/kalkulation", {246}, make<screens::kalkulation::SponsorContractScreen>},  // 69
        {"screens/hub", {218}, make<screens::hub::TeamMenuScreen>},  // 70
        {"screens/squad", {216}, make<screens::squad::SquadListScreen>},  // 71
        {"screens/squad", {217}, make<screens::squad::SquadValuesScreen>},  // 72
        {"screens/squad", {219}, make<screens::squad::NextSeasonSquadScreen>},  // 73
        {"screens/squad", {300}, make<screens::squad::IncomingPlayersScreen>},  // 74
        {"screens/squad", {92}, make<screens::squad::ContractExtensionsScreen>},  // 75
        {"screens/squad", {305}, make<screens::squad::PlayerQuestionScreen>},  // 76
        {"screens/squad", {262}, make<screens::squad::PlayerNoticeScreen>},  // 77
        {"screens/squad", {205}, make<screens::squad::ReleasePlayerScreen>},  // 78
        {"screens/squad", {292}, make<screens::squad::TransferListingScreen>},  // 79
        {"screens/squad", {500}, make<screens::squad::SquadRelationsScreen>},  // 80
        {"screens/stadium", {464}, make<screens::stadium::StadiumScreen>},  // 81
        {"screens/stadium", {463}, make<screens::stadium::StadiumWorksScreen>},  // 82
        {"screens/stadium", {249, 510}, make<screens::stadium::StadiumPictureScreen>},  // 83
        {"screens/grounds", {466}, make<screens::grounds::GroundsEditorScreen>},  // 84
        {"screens/hub", {404}, make<screens::hub::ContactsScreen>},  // 85
        {"screens/board", {439}, make<screens::board::BoardScreen>},  // 86
        {"screens/statistics", {18}, make<screens::statistics::StatisticsScreen>},  // 87
        {"screens/honours", {175}, make<screens::honours::HonoursScreen>},  // 88
        {"screens/honours/abilities", {378}, make<screens::honours::abilities::AbilitiesScreen>},  // 89
        {"screens/honours/confidence", {320}, make<screens::honours::confidence::ConfidenceScreen>},  // 90
        {"screens/honours/market", {431}, make<screens::honours::market::ShareMarketScreen>},  // 91
        {"screens/honours/market", {432}, make<screens::honours::market::ShareChartScreen>},  // 92
        {"screens/honours/market", {433}, make<screens::honours::market::MoversScreen>},  // 93
        {"screens/honours/betting", {411}, make<screens::honours::betting::BetSlipsScreen>},  // 94
        {"screens/honours/betting", {410}, make<screens::honours::betting::SeasonBetsScreen>},  // 95
        {"screens/help", {423}, make<screens::help::HelpScreen>},  // 96
        {"screens/honours/pay", {84}, make<screens::honours::pay::PayScreen>},  // 97
        {"screens/dialog_174", {174}, make<screens::honours::season_records::SeasonRecordsScreen>},  // 98
        {"screens/honours/scores", {95}, make<screens::honours::scores::ScoresScreen>},  // 99
        {"screens/honours/trainer_erfolge", {405}, make<screens::honours::trainer_erfolge::CoachCareerScreen>},  // 100
        {"screens/honours/privates", {443}, make<screens::honours::privates::PrivatesScreen>},  // 101
        {"screens/honours/beliebtheit", {26}, make<screens::honours::beliebtheit::PopularityScreen>},  // 102
        {"screens/honours/vergleich", {211}, make<screens::honours::vergleich::ManagerComparisonScreen>},  // 103
        {"screens/contacts", {166}, make<screens::contacts::ContactBudgetScreen>},  // 104
        {"screens/contacts", {492}, make<screens::naturalisation::NaturalisationScreen>},  // 105
        {"screens/contacts", {398}, make<screens::contacts::ContactPersonScreen>},  // 106
        {"screens/contacts", {58}, make<screens::contacts::FansScreen>},  // 107
        {"screens/contacts", {494}, make<screens::partner::PartnerClubScreen>},  // 108
        {"screens/contacts", {493}, make<screens::contacts::ContactOptionsScreen>},  // 109
        {"screens/dialog_66", {66}, make<screens::contacts::ContactAnimationScreen>},  // 110
        {"screens/contacts", {15}, make<screens::contacts::ClubContactScreen>},  // 111
        {"screens/dialog_12", {12, 13, 14}, make<screens::contacts::ContactAnswerScreen>},  // 112
        {"screens/contacts", {35}, make<screens::contacts::StaffPostScreen>},  // 113
        {"screens/contacts", {32}, make<screens::contacts::StaffNegotiationScreen>},  // 114
        {"screens/contacts", {31, 34, 37, 39}, make<screens::contacts::StaffMessageScreen>},  // 115
        {"screens/dialog_36", {36, 38}, make<screens::contacts::StaffExtensionScreen>},  // 116
        {"screens/grounds", {467}, make<screens::grounds::GroundsSummaryScreen>},  // 117
        {"screens/grounds", {465}, make<screens::grounds::GroundsItemsScreen>},  // 118
        {"screens/grounds", {468}, make<screens::grounds::GroundsFansScreen>},  // 119
        {"screens/grounds", {469}, make<screens::grounds::GroundsWorksScreen>},  // 120
        {"screens/search", {306}, make<screens::search::ClubBrowseScreen>},  // 121
        {"screens/search", {154}, make<screens::search::PlayerSearchScreen>},  // 122
        {"screens/search", {155}, make<screens::search::SearchResultsScreen>},  // 123
        {"screens/search", {156}, make<screens::search::SearchOrderScreen>},  // 124
        {"screens/youth", {107}, make<screens::youth::YouthTalentScreen>},  // 125
        {"screens/youth", {325}, make<screens::youth::YouthOfferScreen>},  // 126
        {"screens/youth", {428}, make<screens::youth::YouthSquadScreen>},  // 127
        {"screens/youth", {427}, make<screens::youth::AmateurScreen>},  // 128
        {"screens/youth", {11}, make<screens::youth::YouthPromotionScreen>},  // 129
        {"screens/market", {287}, make<screens::market::TransferListScreen>},  // 130
        {"screens/market", {462}, make<screens::market::StarsScreen>},  // 131
        {"screens/market", {25}, make<screens::market::OffersScreen>},  // 132
        {"screens/market", {290, 289}, make<screens::market::BidScreen>},  // 133
        {"screens/market", {27}, make<screens::market::WatchListScreen>},  // 134
        {"screens/market", {28}, make<screens::market::WatchedPlayerScreen>},  // 135
        {"screens/talk", {461}, make<screens::talk::TalkScreen>},  // 136
        {"screens/talk", {281}, make<screens::talk::PlayerChoiceScreen>},  // 137
        {"screens/tactics", {271}, make<screens::tactics::TacticsScreen>},  // 138
        {"screens/comparison", {78}, make<screens::comparison::ComparisonScreen>},  // 139
        {"screens/comparison", {476}, make<screens::comparison::ComparisonListScreen>},  // 140
        {"screens/training", {346, 513}, make<screens::training::TrainingWeekScreen>},  // 141
        {"screens/training", {362}, make<screens::training::UnitChooserScreen>},  // 142
        {"screens/training/editor", {350}, make<screens::training::editor::ProgramEditorScreen>},  // 143
        {"screens/training/long", {345}, make<screens::training::long_term::LongTermTrainingScreen>},  // 144
        {"screens/training/individual", {347}, make<screens::training::individual::IndividualTrainingScreen>},  // 145
        {"screens/training/individual", {365}, make<screens::training::individual::FocusAreaScreen>},  // 146
        {"screens/training/settings", {391}, make<screens::training::settings::TrainingSettingsScreen>},  // 147
        {"screens/training/performance", {406}, make<screens::training::performance::PerformanceScreen>},  // 148
        {"screens/training/rooms", {407}, make<screens::training::rooms::RoomsScreen>},  // 149
        {"screens/training/career", {403}, make<screens::training::career::TrainingCareerScreen>},  // 150
        {"screens/camp", {488}, make<screens::camp::CampScreen>},  // 151
        {"screens/camp", {285}, make<screens::camp::DetailsScreen>},  // 152
        {"screens/camp", {50}, make<screens::camp::GroupScreen>},  // 153
        {"screens/friendly", {72}, make<screens::friendly::FriendlyScreen>},  // 154
        {"screens/donations", {63}, make<screens::donations::DonationsScreen>},  // 155
        {"screens/licence", {64}, make<screens::licence::LicenceScreen>},  // 156
    };
    // Returned by reference to the static table, so callers loop over the rows without copying
    // them, and the reference stays valid after the call.
    return table;
}

}  // namespace

// Constructs a complete new set of screens on each call and hands their ownership to the caller.
// The result has exactly one entry per table row, with or without a screen, so its size equals
// `screen_count()`. Nothing is opened here: the screens are in the state their default
// constructors leave them in, and `open` is a later step for the host.
ScreenRegistry screen_registry() {
    ScreenRegistry registry;
    // The final size is known beforehand, so one allocation is enough and entries already stored
    // are not moved again while the rest are added.
    registry.reserve(plans().size());
    for (const auto& plan : plans()) {
        if (plan.make) {
            // The new screen passes straight from the factory into `entry` and from there into the
            // vector, so it has one owner at any moment. `plan.dialogs` is left out on purpose:
            // the list that counts here is the one the screen reports.
            registry.push_back(entry(plan.name, plan.make()));
        } else {
            // A row without a factory still takes its place. If it were skipped, a row at index 20
            // would land at position 19 and no longer match the table. The numbers are copied
            // because the table is constant and shared while the registry owns its lists. Whoever
            // reads such an entry has to check `screen` for null before using it.
            registry.push_back(RegisteredScreen{plan.name, std::vector<std::uint16_t>(plan.dialogs), nullptr});
        }
    }
    // Entries hold a `std::unique_ptr`, so a registry can be moved but not copied. Returning the
    // local variable by name satisfies that without an explicit `std::move`.
    return registry;
}

// Counts rows, not dialogs: the training notice with 241, 242 and 243 adds one. With indices
// running from 0 to 156 the result is 157. Rows without a factory count too.
std::size_t screen_count() { return plans().size(); }

// Adds one name for each row without a factory, so a name shared by several such rows appears
// several times. The result is empty when each row has a factory. The views stay usable after the
// vector is gone, since they refer to the literals of the table.
std::vector<std::string_view> screens_to_build() {
    std::vector<std::string_view> names;
    for (const auto& plan : plans()) {
        if (!plan.make) names.push_back(plan.name);
    }
    return names;
}

// Works from the registry passed in and not from the table, so it sees the numbers that the built
// screens reported. Entries without a screen are mapped as well, so finding a number does not
// prove that there is a screen to open. The positions hold only as long as the registry is neither
// reordered nor has entries inserted or removed before them; after such a change the map has to be
// made again.
std::unordered_map<std::uint16_t, std::size_t> dialog_map(const ScreenRegistry& registry) {
    std::unordered_map<std::uint16_t, std::size_t> map;
    for (std::size_t position = 0; position < registry.size(); ++position) {
        // Plain assignment lets the later claim win: if positions 3 and 7 both list dialog 50, the
        // map first holds 3 and ends with 7, whereas `emplace` would keep 3. Position 0 is a real
        // entry, so readers should test for a missing number with `find`; `operator[]` would
        // insert the number with position 0 and point it at the first screen.
        for (std::uint16_t dialog : registry[position].dialogs) map[dialog] = position;
    }
    return map;
}

// Takes ownership of the screen and asks it for its dialogs right away, before any `open`. An
// implementation of `dialogs()` therefore has to work on a freshly constructed screen, without a
// context or a view.
RegisteredScreen entry(std::string_view name, std::unique_ptr<DialogScreen> screen) {
    // After this line the parameter `screen` is null, which is why the code below goes through
    // `registered.screen`.
    RegisteredScreen registered{name, {}, std::move(screen)};
    // A null screen is accepted and gives an entry with the name, no dialogs and no screen.
    // `dialog_map` finds no numbers in such an entry and adds nothing for it.
    if (registered.screen) {
        auto dialogs = registered.screen->dialogs();
        // The span only refers to numbers stored elsewhere, so they are copied into a vector that
        // the entry owns. Their order is kept.
        registered.dialogs.assign(dialogs.begin(), dialogs.end());
    }
    return registered;
}

}  // namespace qz::registry
