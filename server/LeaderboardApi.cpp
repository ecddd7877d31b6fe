/*
 * Turns a call's name, JSON body and session ticket into a JSON reply. Handle looks the name up in
 * kOperations, parses the body, checks the ticket's shape where the operation needs one, and runs
 * the operation's function on a CallContext. Those functions refuse by throwing ApiError, and
 * Handle's catch blocks turn that into a reply. Whether a ticket is known is learnt from the
 * store's answer, where an empty optional or false becomes a 401. The replay limiters and the
 * store-down flag belong to LeaderboardApi and are shared by its calls.
 */
#include "server/LeaderboardApi.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "platform/json/Json.h"
#include "platform/text/NameCleaning.h"
#include "platform/text/Utf8.h"
#include "server/ApiError.h"
#include "server/RequestFields.h"
#include "server/Statistics.h"

namespace sky::server {
namespace {

// These caps count raw bytes and are passed to RequestFields as each member is read.
constexpr std::size_t kMaxDeviceIdBytes = 128;
constexpr std::size_t kMaxTitleIdBytes = 64;
constexpr std::size_t kMaxDisplayNameBytes = 512;  // the raw text; the kept name is far shorter once cleaned
constexpr std::size_t kMaxStatisticNameBytes = 64;
constexpr std::int64_t kMaxResultsCount = 100;
// The nickname lengths the game accepts, in 16-bit text units.
constexpr std::size_t kMinDisplayNameUnits = 3;
constexpr std::size_t kMaxDisplayNameUnits = 18;
constexpr std::int64_t kMaxStartPosition = 1'000'000;
// A record of about 650 floors of the 9 by 9 board; the HTTP layer holds the submission's body to its own cap.
constexpr std::size_t kMaxRecordBytes = 256 * 1024;
// A replay slower than this is logged and its result still counts; it is not a time-out.
constexpr std::chrono::milliseconds kSlowReplay{100};

}  // namespace

// What one call works on. It refers to Handle's locals and arguments, so it must not outlive that
// call. As a friend of LeaderboardApi it gives the operations, which are free functions, a way to
// the private checks and limiters.
struct CallContext {
  LeaderboardStore& store;
  const Json::Value& body;
  std::string ticket;  // of the right shape; empty for the login
  std::string_view clientAddress;
  LeaderboardApi& api;

  const ScoreChecks& checks() const { return api.checks_; }
  bool AllowReplay(const std::string& playerId) const {
    // The player's limiter is asked first, and a refusal there leaves the address's limiter
    // untouched, so one busy player does not use up an address that others may share. The address
    // limiter is built with four times the rate and burst: with the defaults, 120 a minute and
    // bursts of 40.
    return api.replaysByPlayer_.Allow(playerId) && api.replaysByAddress_.Allow(std::string(clientAddress));
  }
};

namespace {

[[noreturn]] void RefuseTicket() {
  throw ApiError{401, "NotAuthenticated", "the session ticket is unknown or has expired"};
}

// Unwraps a store answer in which no value stands for an unknown ticket, so the callers go on only
// with a real result.
template <class T>
T KnownTicket(std::optional<T> result) {
  if (!result) RefuseTicket();
  return std::move(*result);
}

using OperationRun = Json::Value (*)(CallContext&);

// One row of the call table. When needsTicket is false, run gets an empty ticket even if the
// client sent one.
struct Operation {
  std::string_view name;
  bool needsTicket;
  OperationRun run;
};

std::string StatusName(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 413: return "RequestEntityTooLarge";
    case 429: return "TooManyRequests";
    case 503: return "ServiceUnavailable";
    default: return "InternalServerError";
  }
}

// Space is left out too: the range is 0x21 to 0x7E. Bytes of 0x80 and above fail whether char is
// signed or not. An empty text passes, which is why Login tests for that separately.
bool IsPrintableAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// Upper-case hex digits do not pass.
bool IsSessionTicketShape(std::string_view ticket) {
  return ticket.size() == 32 &&
         std::all_of(ticket.begin(), ticket.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Refuses an unknown statistic here, so the operations hand the store only names that
// IsKnownStatistic accepts.
std::string StatisticName(const RequestFields& fields, const char* member = "StatisticName") {
  std::string name = fields.String(member, kMaxStatisticNameBytes);
  if (!IsKnownStatistic(name)) throw ApiError{400, "StatisticNotFound", "no statistic \"" + name + "\""};
  return name;
}

Json::Value EntriesOf(const std::vector<Standing>& rows) {
  Json::Value entries = Json::Value::array();
  for (const Standing& row : rows) {
    Json::Value entry = Json::Value::object();
    Json::Value profile = {{"PlayerId", row.playerId}};
    // A player without a name gets the member in neither object, rather than an empty string in
    // both.
    if (!row.displayName.empty()) entry["DisplayName"] = profile["DisplayName"] = row.displayName;
    entry["PlayFabId"] = row.playerId;
    entry["Position"] = row.position;
    entry["StatValue"] = row.value;
    entry["Profile"] = std::move(profile);
    entries.push_back(std::move(entry));
  }
  return Json::Value{{"Leaderboard", std::move(entries)}};
}

Json::Value Login(CallContext& call) {
  const RequestFields fields(call.body, "request", {"TitleId", "AndroidDeviceId", "CreateAccount"});
  // Read only for its checks; the value is not used.
  fields.OptionalString("TitleId", kMaxTitleIdBytes);
  const std::string deviceId = fields.String("AndroidDeviceId", kMaxDeviceIdBytes);
  if (deviceId.empty() || !IsPrintableAscii(deviceId))
    throw InvalidParams("request.AndroidDeviceId must be 1 to 128 printable ASCII characters");
  // No account comes back when the device is unknown and the client did not ask for a new one;
  // leaving CreateAccount out counts as false.
  const std::optional<Account> account = call.store.Login(deviceId, fields.OptionalBool("CreateAccount", false));
  if (!account) throw ApiError{404, "AccountNotFound", "no player for this device and CreateAccount is false"};
  return {{"PlayFabId", account->playerId},
          {"SessionTicket", account->sessionTicket},
          {"NewlyCreated", account->newlyCreated}};
}

Json::Value UpdateDisplayName(CallContext& call) {
  const RequestFields fields(call.body, "request", {"DisplayName"});
  // Cleaned as the game cleans a nickname, then held to the game's lengths.
  const std::string name = text::CleanDisplayName(fields.String("DisplayName", kMaxDisplayNameBytes));
  // Counted in UTF-16 units, so a character above U+FFFF counts as two and nine of them fill the
  // 18 allowed.
  const std::size_t units = text::Utf16Length(name);
  if (units < kMinDisplayNameUnits || units > kMaxDisplayNameUnits || !text::HasVisibleCharacter(name))
    throw ApiError{400, "InvalidDisplayName",
                   "a display name holds " + std::to_string(kMinDisplayNameUnits) + " to " +
                       std::to_string(kMaxDisplayNameUnits) +
                       " characters once separators, control and direction characters are removed, and "
                       "at least one of them visible"};
  // The reply carries the name as stored, which may differ from the one sent.
  if (!call.store.SetDisplayName(call.ticket, name)) RefuseTicket();
  return {{"DisplayName", name}};
}

struct Submission {
  std::string statistic;
  std::int32_t value;
  std::string record;  // the game record sent with it; empty when none
};

// Outside text in a log line: printable ASCII only, so it cannot forge a line.
std::string Printable(std::string_view text) {
  // Cut to 200 bytes, so that a long text from outside cannot swell the log.
  std::string shown;
  for (char c : text.substr(0, 200)) shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  return shown;
}

// Logs the refusal, then throws it. The log gets the filtered and shortened reason, while the
// client gets it whole; a missing address is logged as "-".
[[noreturn]] void RefuseRecord(const CallContext& call, const std::string& playerId, int status, const char* error,
                               const std::string& why) {
  std::fprintf(stderr, "skyloft-leaderboard: refused a game record of player %s from %s: %s\n", playerId.c_str(),
               Printable(call.clientAddress.empty() ? "-" : call.clientAddress).c_str(), Printable(why).c_str());
  throw ApiError{status, error, why};
}

// Each record is replayed with the game's rules; what is stored is the height the replay reaches, which must be
// the one claimed. Replays cost work, so they are limited per player and per address.
void VerifyByReplay(CallContext& call, std::vector<Submission>& submissions) {
  const ScoreChecks& checks = call.checks();
  const bool anyRecord =
      std::any_of(submissions.begin(), submissions.end(), [](const Submission& s) { return !s.record.empty(); });
  // Missing records are looked for in the whole list before the first replay, so no replay is
  // spent on a request that fails anyway. A height of 0 needs no record.
  for (const Submission& submission : submissions)
    if (checks.requireRecords && submission.value > 0 && submission.record.empty())
      throw ApiError{400, "GameRecordRequired", "a height above 0 is accepted only with the record of its game"};
  // With no record sent or no verifier set, the claimed values go on unchanged.
  if (!anyRecord || !checks.verifier) return;
  // The limiter is keyed by player id, which only the store can give for a ticket; an unknown
  // ticket therefore ends here, before any replay.
  const std::string playerId = KnownTicket(call.store.PlayerOfTicket(call.ticket));
  if (!call.AllowReplay(playerId))
    throw ApiError{429, "TooManyRequests", "too many game records in a short time; try again in a minute"};
  for (Submission& submission : submissions) {
    if (submission.record.empty()) continue;
    const VerifiedScore verified = checks.verifier->Replay(submission.statistic, submission.record);
    // The body cap bounds a replay to a few milliseconds; one far slower says the cap or the rules need a look.
    if (verified.took > kSlowReplay)
      std::fprintf(stderr, "skyloft-leaderboard: a replay of player %s took %.0f ms\n", playerId.c_str(),
                   std::chrono::duration<double, std::milli>(verified.took).count());
    // An empty height means the replay gave no result, and why says the reason. A height that was
    // reached must equal the claim exactly: claiming less than the replay shows is refused just
    // like claiming more.
    if (!verified.height) RefuseRecord(call, playerId, 400, "InvalidGameRecord", verified.why);
    if (*verified.height != submission.value)
      RefuseRecord(call, playerId, 400, "GameRecordMismatch",
                   "the record's game reaches " + std::to_string(*verified.height) + " m, not the " +
                       std::to_string(submission.value) + " m claimed");
    submission.value = *verified.height;
  }
}

Json::Value UpdateStatistics(CallContext& call) {
  const RequestFields fields(call.body, "request", {"Statistics"});
  std::vector<Submission> submissions;
  // Every entry is checked before any is written: a refused request changes nothing.
  for (const Json::Value& item : fields.Array("Statistics", 1, kStatisticNames.size())) {
    const RequestFields entry(item, "request.Statistics[]", {"StatisticName", "Value", "GameRecord"});
    std::string name = StatisticName(entry);
    const std::int64_t value = entry.Integer("Value", 0, kMaxHeight);
    if (!IsValidHeight(value))
      throw InvalidParams("request.Statistics[].Value must be a whole number of " + std::to_string(kMetresPerFloor) +
                          "-metre floors");
    submissions.push_back({std::move(name), static_cast<std::int32_t>(value), entry.OptionalString("GameRecord", kMaxRecordBytes)});
  }
  // Must come before Submit: it throws at the first record that fails, while nothing has been
  // written yet. The updates then reach the store together in a single call.
  VerifyByReplay(call, submissions);
  std::vector<std::pair<std::string, std::int32_t>> updates;
  for (const Submission& submission : submissions) updates.emplace_back(submission.statistic, submission.value);
  if (!call.store.Submit(call.ticket, updates)) RefuseTicket();
  return Json::Value::object();
}

Json::Value AccountInfo(CallContext& call) {
  const RequestFields fields(call.body, "request", {});
  // The id comes from the ticket alone; the request has no member that could name another player.
  return {{"AccountInfo", {{"PlayFabId", KnownTicket(call.store.PlayerOfTicket(call.ticket))}}}};
}

Json::Value Leaderboard(CallContext& call) {
  const RequestFields fields(call.body, "request", {"StatisticName", "StartPosition", "MaxResultsCount"});
  const std::string name = StatisticName(fields);
  // The numbers after the name are the default, the lowest and the highest value: a request
  // without MaxResultsCount gets 10 rows, and one with it may ask for 1 to 100. These ranges also
  // let the casts to 32 bits below keep the value.
  const auto start = fields.OptionalInteger("StartPosition", 0, 0, kMaxStartPosition);
  const auto count = fields.OptionalInteger("MaxResultsCount", 10, 1, kMaxResultsCount);
  return EntriesOf(KnownTicket(
      call.store.Top(call.ticket, name, static_cast<std::int32_t>(start), static_cast<std::int32_t>(count))));
}

// There is no StartPosition here: the store picks the rows, knowing the player from the ticket.
Json::Value LeaderboardAroundPlayer(CallContext& call) {
  const RequestFields fields(call.body, "request", {"StatisticName", "MaxResultsCount"});
  const std::string name = StatisticName(fields);
  const auto count = fields.OptionalInteger("MaxResultsCount", 10, 1, kMaxResultsCount);
  return EntriesOf(KnownTicket(call.store.AroundPlayer(call.ticket, name, static_cast<std::int32_t>(count))));
}

// The single list of calls: dispatch, IsOperation and Operations all read it, so a call without a
// row here cannot be reached. Only the login goes without a ticket, since it is the call that
// hands one out.
constexpr Operation kOperations[] = {
    {"LoginWithAndroidDeviceID", false, Login},
    {"UpdateUserTitleDisplayName", true, UpdateDisplayName},
    {"UpdatePlayerStatistics", true, UpdateStatistics},
    {"GetAccountInfo", true, AccountInfo},
    {"GetLeaderboard", true, Leaderboard},
    {"GetLeaderboardAroundPlayer", true, LeaderboardAroundPlayer},
};

// The match is exact, case included. The pointer leads into the constant table and stays valid as
// long as the program runs.
const Operation* FindOperation(std::string_view name) {
  for (const Operation& operation : kOperations)
    if (operation.name == name) return &operation;
  return nullptr;
}

// Only the shape here: whether Redis knows the ticket is settled by the call's own script.
std::string WellFormedTicket(std::string_view ticket) {
  if (ticket.empty()) throw ApiError{401, "NotAuthenticated", "this call needs the session ticket of a login"};
  // A malformed ticket gets the same answer as an unknown one, without a trip to the store.
  if (!IsSessionTicketShape(ticket)) RefuseTicket();
  return std::string(ticket);
}

ApiReply SuccessReply(Json::Value data) {
  const Json::Value reply = {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
  return {200, Json::DumpCompact(reply)};
}

}  // namespace

ApiReply ErrorReply(int status, const std::string& error, const std::string& message) {
  const Json::Value reply = {
      {"code", status}, {"status", StatusName(status)}, {"error", error}, {"errorMessage", message}};
  return {status, Json::DumpCompact(reply)};
}

// One line when the store goes away and one when it answers again, not one per refused request.
void LeaderboardApi::NoteStoreDown(const char* why) {
  // exchange returns the value before it, so when several workers fail at once only one of them
  // sees false and writes the line.
  if (!storeDown_.exchange(true)) std::fprintf(stderr, "skyloft-leaderboard: store unavailable: %s\n", why);
}

void LeaderboardApi::NoteStoreUp() {
  if (storeDown_.exchange(false)) std::fprintf(stderr, "skyloft-leaderboard: store reachable again\n");
}

bool LeaderboardApi::IsOperation(std::string_view operation) { return FindOperation(operation) != nullptr; }

std::vector<std::string_view> LeaderboardApi::Operations() {
  std::vector<std::string_view> names;
  for (const Operation& operation : kOperations) names.push_back(operation.name);
  return names;
}

ApiReply LeaderboardApi::Handle(std::string_view operationName, std::string_view body, std::string_view ticket,
                               std::string_view clientAddress) {
  // An unknown name is answered before the body is parsed or the ticket looked at.
  const Operation* operation = FindOperation(operationName);
  if (!operation) return ErrorReply(404, "APINotFound", "no call named \"" + std::string(operationName) + "\"");
  try {
    // Parsed ahead of the ticket check, so an exception about the body wins over one about the
    // ticket. The value must stay in scope while call is used, which only refers to it.
    const Json::Value request = ParseRequestBody(body);
    CallContext call{store_, request, operation->needsTicket ? WellFormedTicket(ticket) : std::string(), clientAddress,
                     *this};
    ApiReply reply = SuccessReply(operation->run(call));
    // Reached only when the operation ran to its end; a refusal by ApiError leaves the store-down
    // flag as it was.
    NoteStoreUp();
    return reply;
  } catch (const ApiError& refused) {
    // ApiError does not derive from std::exception, so the last handler would not catch it.
    return ErrorReply(refused.status, refused.error, refused.message);
  } catch (const StoreUnavailable& down) {
    // The store's own words go to the log only; the client gets a fixed text.
    NoteStoreDown(down.what());
    return ErrorReply(503, "ServiceUnavailable", "the leaderboard store is unavailable; try again later");
  } catch (const std::exception& fault) {
    return ErrorReply(500, "InternalError", fault.what());
  }
}

// Asks the store directly and leaves the store-down flag alone, so a health probe writes neither
// of the two log lines.
ApiReply LeaderboardApi::Health() {
  const bool up = store_.Ping();
  const Json::Value reply = {{"status", up ? "ok" : "unavailable"}, {"redis", up ? "up" : "down"}};
  return {up ? 200 : 503, Json::DumpCompact(reply)};
}

}  // namespace sky::server
