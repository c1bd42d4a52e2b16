// The game cycle's side of the conversation with the screen host. The simulation runs on a thread
// of its own; whenever it needs the user it sends a CycleRequest naming a classic dialog and
// blocks until the host sends back a CycleAnswer. The same request record is the payload with
// which one screen opens another, so DialogArgs also carries what screens hand to child dialogs.
//
// Rules both sides keep: the cycle releases the shared-state mutex before every send and takes it
// again after the answer; it has at most one request outstanding; the host answers each request
// exactly once. A closed channel ends the cycle; when the cycle's function returns, its request
// channel closes and the host's next poll sees that the game cycle is gone.
//
// Exit: the thread is detached and never joined. When the window closes the process ends while
// the thread still blocks in its receive; everything the thread uses is kept alive by the thread
// itself (its context holds shared handles), so nothing it touches is torn down under it. The
// host should keep its channel ends until the process ends; if it drops them earlier, the cycle
// wakes up, finds the channel closed and returns quietly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "qz_core/cycle/channel.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz {

// The shapes of a request's arguments, one per purpose. The order is fixed: a shape's position
// in DialogArgs is its number.
namespace args {

struct Plain {
    friend bool operator==(const Plain&, const Plain&) = default;
};
// The finance year review; the manager is the game state's current human.
struct YearReview {
    friend bool operator==(const YearReview&, const YearReview&) = default;
};
struct CampValue {
    std::uint64_t value = 0;
    friend bool operator==(const CampValue&, const CampValue&) = default;
};
struct FriendlyValue {
    std::uint64_t value = 0;
    friend bool operator==(const FriendlyValue&, const FriendlyValue&) = default;
};
struct CampValues {
    std::uint64_t index = 0;  // into a list of the base data
    std::uint64_t value = 0;
    friend bool operator==(const CampValues&, const CampValues&) = default;
};
struct CampBytes {
    std::array<std::uint8_t, 4> bytes{};
    friend bool operator==(const CampBytes&, const CampBytes&) = default;
};
// A message or question made of one classic text.
struct Text {
    std::uint16_t text = 0;
    friend bool operator==(const Text&, const Text&) = default;
};
// A row of the current human's job offers.
struct Job {
    std::uint64_t row = 0;
    friend bool operator==(const Job&, const Job&) = default;
};
struct PersonRef {
    std::uint64_t reference = 0;  // of the kind `player_refs` holds
    friend bool operator==(const PersonRef&, const PersonRef&) = default;
};
// A player number, or for the help dialog the number of the dialog to explain.
struct Number {
    std::uint16_t number = 0;
    friend bool operator==(const Number&, const Number&) = default;
};
struct SecondMode {
    friend bool operator==(const SecondMode&, const SecondMode&) = default;
};
struct KeyedText {
    std::int32_t key = 0;
    friend bool operator==(const KeyedText&, const KeyedText&) = default;
};
struct TwoTexts {
    std::uint16_t first = 0;  // 0: the second text alone
    std::uint16_t second = 0;
    friend bool operator==(const TwoTexts&, const TwoTexts&) = default;
};
struct TextWithPlayer {
    std::uint16_t text = 0;
    std::uint16_t player = 0;
    friend bool operator==(const TextWithPlayer&, const TextWithPlayer&) = default;
};
struct TextWithDay {
    std::uint64_t day = 0;  // of the running season
    std::uint16_t text = 0;
    friend bool operator==(const TextWithDay&, const TextWithDay&) = default;
};
struct TextWithAmount {
    std::int64_t amount = 0;
    std::uint16_t text = 0;
    friend bool operator==(const TextWithAmount&, const TextWithAmount&) = default;
};
struct TextWithNumber {
    std::int32_t number = 0;
    std::uint16_t text = 0;
    friend bool operator==(const TextWithNumber&, const TextWithNumber&) = default;
};
struct TextWithClub {
    std::uint16_t text = 0;
    std::uint16_t club = 0;
    std::uint8_t country = 0;
    friend bool operator==(const TextWithClub&, const TextWithClub&) = default;
};
struct TextWithNumberAndClub {
    std::int32_t number = 0;
    std::uint16_t text = 0;
    std::uint16_t nation = 0;
    std::uint16_t club = 0;
    friend bool operator==(const TextWithNumberAndClub&, const TextWithNumberAndClub&) = default;
};
struct ContactFlag {
    bool flag = false;
    friend bool operator==(const ContactFlag&, const ContactFlag&) = default;
};
struct ContactPair {
    std::uint16_t first = 0;
    std::uint8_t second = 0;
    friend bool operator==(const ContactPair&, const ContactPair&) = default;
};
struct ContactRecord {
    std::uint64_t a = 0;
    std::uint32_t b = 0;
    std::uint16_t dialog = 0;
    std::uint16_t c = 0;
    std::uint8_t d = 0;
    friend bool operator==(const ContactRecord&, const ContactRecord&) = default;
};
struct ContactRecordShort {
    std::uint32_t b = 0;
    std::uint16_t dialog = 0;
    std::uint16_t c = 0;
    std::uint8_t d = 0;
    friend bool operator==(const ContactRecordShort&, const ContactRecordShort&) = default;
};
struct YearAndClub {
    std::int32_t year = 0;
    std::uint16_t club = 0;  // of the game's main country
    friend bool operator==(const YearAndClub&, const YearAndClub&) = default;
};

// A value of a money message: empty (skipped), a plain integer, an integer with "." between
// groups of three digits, an amount in unit words, or an amount as money text.
enum class ValueCellKind : std::uint8_t { Empty = 0, Plain = 1, Grouped = 2, UnitWords = 3, Money = 4 };
struct ValueCell {
    ValueCellKind kind = ValueCellKind::Empty;
    std::int64_t number = 0;  // an i32 for the two integer kinds
    friend bool operator==(const ValueCell&, const ValueCell&) = default;
};
struct MoneyMessage {
    std::array<ValueCell, 2> cells{};
    std::uint16_t text = 0;
    friend bool operator==(const MoneyMessage&, const MoneyMessage&) = default;
};
struct MarketFigures {
    std::array<std::int32_t, 4> figures{};
    std::uint16_t value = 0;
    friend bool operator==(const MarketFigures&, const MarketFigures&) = default;
};
struct TwoAmounts {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int16_t number = 0;
    friend bool operator==(const TwoAmounts&, const TwoAmounts&) = default;
};
struct TextInText {
    std::uint16_t outer = 0;  // its "%s" becomes the inner text
    std::uint16_t inner = 0;
    friend bool operator==(const TextInText&, const TextInText&) = default;
};
struct BankEntry {
    std::uint16_t text = 0;
    std::uint64_t index = 0;
    friend bool operator==(const BankEntry&, const BankEntry&) = default;
};
// A player's injury treatment: the flag picks the list of texts, the outcome (0..4) the entry.
struct Medical {
    std::uint16_t player = 0;
    std::uint8_t flag = 0;
    std::uint8_t outcome = 0;
    friend bool operator==(const Medical&, const Medical&) = default;
};
struct PlannerValue {
    std::uint16_t first = 0;
    std::uint8_t second = 0;
    friend bool operator==(const PlannerValue&, const PlannerValue&) = default;
};
struct PlannerEntry {
    std::array<std::uint16_t, 4> words{};
    std::array<std::uint8_t, 4> bytes{};
    friend bool operator==(const PlannerEntry&, const PlannerEntry&) = default;
};
struct PlannerSecondValue {
    std::uint16_t first = 0;
    std::uint8_t second = 0;
    friend bool operator==(const PlannerSecondValue&, const PlannerSecondValue&) = default;
};
struct Club {
    std::uint64_t country = 0;  // position in the base data's country list
    std::uint64_t club = 0;
    friend bool operator==(const Club&, const Club&) = default;
};
struct YouthEntry {
    std::uint16_t value = 0;
    bool alternative_caption = false;
    friend bool operator==(const YouthEntry&, const YouthEntry&) = default;
};
struct FormationText {
    std::uint64_t formation = 0;  // index into the current human's formations
    std::uint16_t text = 0;
    friend bool operator==(const FormationText&, const FormationText&) = default;
};
struct FormationQuestion {
    std::uint64_t formation = 0;
    friend bool operator==(const FormationQuestion&, const FormationQuestion&) = default;
};
struct TrainingFlag {
    bool flag = false;
    friend bool operator==(const TrainingFlag&, const TrainingFlag&) = default;
};
struct TwoFlags {
    bool first = false;
    bool second = false;
    friend bool operator==(const TwoFlags&, const TwoFlags&) = default;
};
struct FourNumbers {
    std::array<std::uint16_t, 4> numbers{};
    friend bool operator==(const FourNumbers&, const FourNumbers&) = default;
};
struct Selection {
    std::uint64_t value = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};
struct OneValue {
    std::uint64_t value = 0;
    friend bool operator==(const OneValue&, const OneValue&) = default;
};
struct TextWithPlayerAndPicture {
    std::uint16_t text = 0;
    std::uint16_t player = 0;
    std::uint8_t picture_kind = 0;  // 3 or 4
    friend bool operator==(const TextWithPlayerAndPicture&, const TextWithPlayerAndPicture&) = default;
};
struct ThreeValues {
    std::array<std::uint64_t, 3> values{};
    friend bool operator==(const ThreeValues&, const ThreeValues&) = default;
};
// A message of this program's own that no classic text holds (a failed save, for example).
struct Message {
    std::string text;
    friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace args

using DialogArgs = std::variant<
    args::Plain, args::YearReview, args::CampValue, args::FriendlyValue, args::CampValues,
    args::CampBytes, args::Text, args::Job, args::PersonRef, args::Number,  // 0..9
    args::SecondMode, args::KeyedText, args::TwoTexts, args::TextWithPlayer, args::TextWithDay,
    args::TextWithAmount, args::TextWithNumber, args::TextWithClub, args::TextWithNumberAndClub,
    args::ContactFlag,  // 10..19
    args::ContactPair, args::ContactRecord, args::ContactRecordShort, args::YearAndClub,
    args::MoneyMessage, args::MarketFigures, args::TwoAmounts, args::TextInText, args::BankEntry,
    args::Medical,  // 20..29
    args::PlannerValue, args::PlannerEntry, args::PlannerSecondValue, args::Club, args::YouthEntry,
    args::FormationText, args::FormationQuestion, args::TrainingFlag, args::TwoFlags,
    args::FourNumbers,  // 30..39
    args::Selection, args::OneValue, args::TextWithPlayerAndPicture, args::ThreeValues, args::Message>;  // 40..44

// A request to show a classic dialog.
struct CycleRequest {
    std::uint16_t dialog = 0;
    DialogArgs args;

    friend bool operator==(const CycleRequest&, const CycleRequest&) = default;
};

// The host's answer to a request.
namespace answer {

// Confirmed, or closed without a result.
struct Done {
    friend bool operator==(const Done&, const Done&) = default;
};
// Cancelled; also the answer at once when the dialog cannot be shown.
struct Cancel {
    friend bool operator==(const Cancel&, const Cancel&) = default;
};
// A choice made in the dialog (a menu item, a job offer, a list position).
struct Choice {
    std::uint64_t value = 0;
    friend bool operator==(const Choice&, const Choice&) = default;
};
// The office turn goes on with another office dialog.
struct Switch {
    std::uint16_t dialog = 0;
    friend bool operator==(const Switch&, const Switch&) = default;
};
// The user ends the game from the office; the game cycle ends.
struct EndGame {
    friend bool operator==(const EndGame&, const EndGame&) = default;
};
// The running game is left for the start menu.
struct StartMenu {
    friend bool operator==(const StartMenu&, const StartMenu&) = default;
};

}  // namespace answer

using CycleAnswer =
    std::variant<answer::Done, answer::Cancel, answer::Choice, answer::Switch, answer::EndGame, answer::StartMenu>;

using SeedSource = std::function<std::uint64_t()>;
using BaseDataHandle = std::shared_ptr<const BaseData>;

// What the game-cycle thread owns. Dropping it closes the request channel.
struct GameCycleContext {
    Sender<CycleRequest> requests;
    Receiver<CycleAnswer> answers;
    BaseDataHandle base;
    SharedStateHandle state;
    SeedSource seed_source;  // called when a new game needs the seed of its random numbers
};

// The host's ends of the two channels: a non-blocking receive of requests each frame and a
// plain send of answers.
struct CycleHostEnds {
    Receiver<CycleRequest> requests;
    Sender<CycleAnswer> answers;
};

namespace cycle {

// Starts the thread "game cycle" running run_game_cycle and detaches it. A thread that cannot
// be started ends the program with "a thread for the game cycle".
CycleHostEnds spawn_game_cycle(BaseDataHandle base, SharedStateHandle state, SeedSource seed_source);

// The same with another cycle function in place of run_game_cycle. An exception leaving the
// function is logged and ends the thread like a return: its context goes and the host sees the
// cycle gone.
using CycleBody = std::function<void(GameCycleContext&)>;
CycleHostEnds spawn_game_cycle_with(CycleBody body, BaseDataHandle base, SharedStateHandle state,
                                    SeedSource seed_source);

// Puts a request on the channel; when the host's end is gone the request comes back.
[[nodiscard]] std::optional<CycleRequest> send_request(Sender<CycleRequest>& requests, CycleRequest request);

// Blocks until an answer arrives; none when the host's end is gone.
std::optional<CycleAnswer> receive_answer(Receiver<CycleAnswer>& answers);

// One exchange: send the request, then wait for its answer. None when the host is gone (the
// send failed or the answer channel closed); the cycle then ends. The caller holds no lock.
std::optional<CycleAnswer> exchange(GameCycleContext& context, CycleRequest request);

// The start menu, the game start and the running game until the user quits or the host goes.
void run_game_cycle(GameCycleContext& context);

}  // namespace cycle
}  // namespace qz
