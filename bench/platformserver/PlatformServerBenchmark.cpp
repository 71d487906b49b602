// The local platform server answering a simple method (sms.ws checkAppState: one envelope read,
// one query, one reply) beside a bare cpp-httplib server answering a fixed text, with 1 and 4
// clients that each open a new connection per request, as the preview client does. Then the
// database: inserts through Database::run beside one reused SQLite statement, and seeding a new
// database in one transaction beside committing each statement of the seed on its own.
//
// Each benchmark measures its subject and its baseline in turns, slice by slice, so that both see
// the same load of the machine; the counters give both figures and their ratio.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PlatformServer/Database.h"
#include "PlatformServer/Server.h"
#include "bench/support/Comparison.h"
#include "bench/support/Scratch.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const char* const kEnvelope =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><checkAppState xmlns=\"http://ws.lumora.test\"><json>{\"appId\":10001,\"id\":12}</json>"
    "</checkAppState></soap:Body></soap:Envelope>";

// What the platform server answers to kEnvelope, given by the bare server as a fixed text.
const char* const kReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><ns1:checkAppStateResponse "
    "xmlns:ns1=\"http://ws.lumora.test\"><ns1:out>{\"memberStatus\":0,\"picEnabled\":1,\"retFlag\":true,"
    "\"retMsg\":\"\",\"smsEnabled\":2}</ns1:out></ns1:checkAppStateResponse></soap:Body></soap:Envelope>";

// cpp-httplib with its own defaults, answering every POST with kReply.
class BareServer {
public:
    BareServer() {
        server_.Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kReply, "text/xml; charset=UTF-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~BareServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

int barePort() {
    static BareServer server;
    return server.port();
}

int platformPort() {
    static platform_server::Server server;
    static const bool started = server.start();
    return started ? server.port() : -1;
}

// Each client posts kEnvelope `requests` times, on a new connection each time. The seconds taken by
// all of them together; negative when a request failed.
double postEnvelopes(int port, int clients, int requests) {
    std::atomic<bool> failed{port <= 0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients && !failed; ++c)
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; i < requests && !failed; ++i) {
                auto res = client.Post("/sms.ws", kEnvelope, "text/xml; charset=utf-8");
                if (!res || res->status != 200) failed = true;
            }
        });
    for (auto& t : threads) t.join();
    return failed ? -1 : secondsSince(start);
}

// The ratio is the median of the slices' ratios, so that a burst of other work on the machine
// during a few slices does not move it.
void BM_PlatformServerBesideBareServer(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const int slice = 100;
    double bare = 0, platform = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double b = postEnvelopes(barePort(), clients, slice);
        const double p = postEnvelopes(platformPort(), clients, slice);
        if (b < 0 || p < 0) return state.SkipWithError("a request failed");
        bare += b;
        platform += p;
        ratios.push_back(b / p);
    }
    std::sort(ratios.begin(), ratios.end());
    const double requests = double(state.iterations()) * clients * slice;
    state.counters["bare/s"] = requests / bare;
    state.counters["server/s"] = requests / platform;
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_PlatformServerBesideBareServer)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(4)
    ->MinTime(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

const bool serverComparisons = [] {
    for (const char* clients : {"1", "4"}) {
        const std::string run =
            std::string("BM_PlatformServerBesideBareServer/clients:") + clients + "/min_time:2.000/real_time";
        addComparison(std::string("requests per second, ") + clients + " client(s), a new connection each",
                      {"platform server", run, "server/s"}, {"bare cpp-httplib", run, "bare/s"});
    }
    return true;
}();

const char* const kCreateTable = "CREATE TABLE visits (userId TEXT, deviceType TEXT)";
const char* const kInsert = "INSERT INTO visits (userId, deviceType) VALUES (?, ?)";

// Inserts as a method handler makes them, beside the same inserts through one SQLite statement
// prepared once (the floor); both inside a transaction, so that the statements' own cost is
// measured rather than the commits'.
void BM_DatabaseInsertBesideReusedStatement(benchmark::State& state) {
    Scratch scratch;
    platform_server::Database db;
    db.open(scratch.path / "database.sqlite3");
    db.execute(kCreateTable);
    db.execute("BEGIN");
    sqlite3* raw = nullptr;
    sqlite3_open((scratch.path / "raw.sqlite3").c_str(), &raw);
    sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, kInsert, -1, &stmt, nullptr);

    const int slice = 1000;
    double viaDatabase = 0, reused = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < slice; ++i) db.run(kInsert, {"7", "iphone"});
        viaDatabase += secondsSince(start);
        start = Clock::now();
        for (int i = 0; i < slice; ++i) {
            sqlite3_bind_text(stmt, 1, "7", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, "iphone", -1, SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        reused += secondsSince(start);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    const double inserts = double(state.iterations()) * slice;
    state.counters["database/s"] = inserts / viaDatabase;
    state.counters["reused/s"] = inserts / reused;
    state.counters["ratio"] = reused / viaDatabase;
}
BENCHMARK(BM_DatabaseInsertBesideReusedStatement)->Unit(benchmark::kMillisecond);
const bool insertComparison = addComparison(
    "inserts per second", {"through Database::run", "BM_DatabaseInsertBesideReusedStatement", "database/s"},
    {"one reused statement", "BM_DatabaseInsertBesideReusedStatement", "reused/s"});

// A new database seeded from PlatformServer/seed/ as the server does it, beside the same seed files
// run with every statement committed on its own.
void BM_SeedBesideStatementByStatement(benchmark::State& state) {
    Scratch scratch;
    std::vector<std::string> scripts;
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(platform_server::Server::defaultSeedDir()))
            if (entry.path().extension() == ".sql") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            scripts.push_back(text.str());
        }
    }
    int run = 0;
    double seed = 0, byStatement = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            platform_server::Database db;
            db.open(scratch.path / (std::to_string(run++) + ".sqlite3"));
            if (!db.seed(platform_server::Server::defaultSeedDir()))
                return state.SkipWithError("seed failed");
        }
        seed += secondsSince(start);
        start = Clock::now();
        {
            platform_server::Database db;
            db.open(scratch.path / (std::to_string(run++) + ".sqlite3"));
            for (const auto& script : scripts)
                if (!db.execute(script)) return state.SkipWithError("seed failed");
        }
        byStatement += secondsSince(start);
    }
    const double runs = double(state.iterations());
    state.counters["seed_ms"] = seed / runs * 1000;
    state.counters["by_statement_ms"] = byStatement / runs * 1000;
    state.counters["ratio"] = byStatement / seed;
}
BENCHMARK(BM_SeedBesideStatementByStatement)->Unit(benchmark::kMillisecond)->UseRealTime();
const bool seedComparison = addComparison(
    "seeding a new database",
    {"each statement committed on its own", "BM_SeedBesideStatementByStatement/real_time", "by_statement_ms"},
    {"one transaction", "BM_SeedBesideStatementByStatement/real_time", "seed_ms"});

}  // namespace
