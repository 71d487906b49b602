/*
 * Runs an HTTP server on the loopback address that answers SOAP services, JSON actions, forum
 * uploads and files, and that can be told to misbehave. start() opens the database, sets the
 * routes, binds the port, publishes the seed files and starts the listening thread; stop() wakes
 * waiting handlers before it ends connections and closes the database. Handlers of client traffic
 * record the request, consult the faults and answer through the registry, the uploads or the files
 * folder. One mutex guards faults, redirects, records and the stop and release flags, and stopWake
 * tells waiting handlers that a flag changed.
 */
#include "PlatformServer/Server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "PlatformServer/ForumUploads.h"
#include "PlatformServer/PageTemplates.h"
#include "PlatformServer/SeedFiles.h"
#include "PlatformServer/Soap.h"
#include "PlatformServer/WireServer.h"

namespace platform_server {

namespace {

// The service names the SOAP route answers; another name gets 404 before its body is parsed. A
// method registered under a service missing here is not reached through that route.
const std::set<std::string> kServices = {"cms.ws",    "member.ws",   "business.ws", "info.ws",
                                         "sms.ws",    "software.ws", "push.ws",     "tieba.ws",
                                         "praise.ws", "ad.ws",       "form.ws"};

std::string contentTypeFor(const std::filesystem::path& path) {
    static const std::map<std::string, std::string> types = {
        {".json", "application/json"}, {".png", "image/png"},  {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},       {".txt", "text/plain"}, {".html", "text/html"},
        {".xml", "text/xml"},          {".mp3", "audio/mpeg"}, {".zip", "application/zip"}};
    // The platform's own pages are named after the server actions that make them.
    if (path.extension() == ".action" || path.extension() == ".jsp") return "text/html; charset=UTF-8";
    // The extension is matched exactly, so ".PNG" counts as unknown.
    auto it = types.find(path.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// The number of a forum upload's picture part ("image1" -> 1); none for a part of another name.
std::optional<int> pictureNumber(const std::string& partName) {
    const std::string prefix = "image";
    // One to four digits are taken, which keeps stoi within an int: "image007" gives 7, while
    // "image" and "image12345" are no pictures.
    if (partName.size() <= prefix.size() || partName.size() > prefix.size() + 4 ||
        partName.compare(0, prefix.size(), prefix) != 0 ||
        !std::all_of(partName.begin() + prefix.size(), partName.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    return std::stoi(partName.substr(prefix.size()));
}

const char* const kNotFoundPage = "<html><body><h1>404 Not Found</h1></body></html>";
const char* const kErrorPage = "<html><body><h1>500 Internal Server Error</h1></body></html>";
const char* const kGarbage = "this is not a SOAP reply <<< & >>> ns1:out";

// The names the control endpoint takes. Hold has none of its own and falls to the default.
std::string faultName(Fault::Kind k) {
    switch (k) {
        case Fault::Kind::Http500:
            return "http500";
        case Fault::Kind::SoapFault:
            return "soapFault";
        case Fault::Kind::Garbage:
            return "garbage";
        case Fault::Kind::Drop:
            return "drop";
        default:
            return "none";
    }
}

// Searches through faultName(), so the two directions cannot disagree. Hold is not in the list, so
// no name gives it. "slow" is None, since its whole effect lies in the delay that comes with it.
std::optional<Fault::Kind> faultKind(const std::string& name) {
    for (auto k : {Fault::Kind::None, Fault::Kind::Http500, Fault::Kind::SoapFault, Fault::Kind::Garbage,
                   Fault::Kind::Drop})
        if (faultName(k) == name) return k;
    if (name == "slow") return Fault::Kind::None;
    return std::nullopt;
}

}  // namespace

// Everything the server keeps, with the handlers its routes call. The mutex here is not taken
// around database, registry or pages; PageMemo locks for itself.
struct Server::Impl {
    // http takes its limits from the member, as o has been moved from by then. Members are built
    // in the order of their declaration, so options has to stay declared before http.
    explicit Impl(ServerOptions o) : options(std::move(o)), http(options.limits) {}

    ServerOptions options;
    std::filesystem::path tempDir;
    std::filesystem::path filesDir;
    std::string error;
    Database database;
    MethodRegistry registry;
    PageMemo pages;
    WireServer http;
    std::thread thread;
    int port = 0;
    std::atomic<bool> running{false};

    std::mutex mutex;  // faults, records, stopping
    // Notified on a stop and on a release; used with mutex by delay() and waitForRelease().
    std::condition_variable stopWake;
    bool stopping = false;
    // By service and method. Uploads, actions and plain GETs use "servlet", kActions and "files"
    // as the service.
    std::map<std::pair<std::string, std::string>, Fault> faults;
    std::map<std::string, std::string> redirects;            // path -> Location
    // Shared, so that a listing can copy the pointers under the lock and read the bytes after it,
    // even when the record is dropped meanwhile.
    std::deque<std::shared_ptr<const std::string>> records;  // the requests' bytes, oldest first
    // The sum of the sizes in records; it changes together with them under the mutex.
    size_t recordedBytes = 0;
    // Stays true after a release until setFault() sets a new Hold, so a reply held in between goes
    // through at once.
    bool heldReleased = false;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    std::function<double()> clock() const {
        if (options.clock) return options.clock;
        return [] {
            return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        };
    }

    // Keeps the request the calling thread serves; its header fields.
    HeaderFields record() {
        RequestStream* stream = WireServer::currentStream();
        if (!stream) return {};
        HeaderFields headers = headerFields(stream->raw());
        // With nothing to keep, the handler still gets its header fields.
        if (options.keptRequests == 0) return headers;
        // Copied before the lock is taken, so that other threads do not wait for the copying.
        auto raw = std::make_shared<const std::string>(stream->raw());
        std::lock_guard lock(mutex);
        recordedBytes += raw->size();
        records.push_back(std::move(raw));
        // The newest request stays even when it alone is over the byte limit. With 2 requests and
        // 100 bytes allowed, sizes 60, 30 and 50 lose the 60, which leaves two requests and 80
        // bytes.
        while (records.size() > options.keptRequests ||
               (records.size() > 1 && recordedBytes > options.keptRequestBytes)) {
            recordedBytes -= records.front()->size();
            records.pop_front();
        }
        return headers;
    }

    // The caller holds the mutex.
    void clearRecords() {
        records.clear();
        recordedBytes = 0;
    }

    static void dropConnection() {
        if (RequestStream* stream = WireServer::currentStream()) stream->drop();
    }

    // Waits the fault's delay, cut short when the server stops.
    void delay(double seconds) {
        if (seconds <= 0) return;
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so a stop already under way ends the delay at
        // once. A release also wakes this wait, but does not end it.
        stopWake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
    }

    // Gives a copy, so the lock is free again while the fault is waited out; changing the fault
    // later does not touch a request that has it.
    Fault faultOf(const std::string& service, const std::string& method) {
        std::lock_guard lock(mutex);
        auto it = faults.find({service, method});
        return it == faults.end() ? Fault() : it->second;
    }

    // Waits the fault's delay and answers as it says; false when the request is to be answered as usual.
    bool misbehave(const Fault& fault, httplib::Response& res) {
        // Comes before the kind is looked at: None with a delay is a slow but otherwise usual
        // answer.
        delay(fault.delaySeconds);
        switch (fault.kind) {
            case Fault::Kind::Http500:
                res.status = 500;
                res.set_content(kErrorPage, "text/html");
                return true;
            case Fault::Kind::SoapFault:
                res.status = 500;
                res.set_content(soapFault("soap:Server", "The service failed."), "text/xml; charset=UTF-8");
                return true;
            case Fault::Kind::Garbage:
                res.status = 200;
                res.set_content(kGarbage, "text/xml; charset=UTF-8");
                return true;
            case Fault::Kind::Drop:
                dropConnection();
                return true;
            case Fault::Kind::Hold:
                // Blocks the calling thread. Once released, the request is handled as if no fault
                // were set; on a stop it ends without an answer.
                if (!waitForRelease()) {
                    dropConnection();
                    return true;
                }
                return false;
            case Fault::Kind::None:
                return false;
        }
        return false;
    }

    // The forum's form uploads; their faults are set under the service "servlet".
    void handleForumUpload(const httplib::Request& req, httplib::Response& res) {
        record();
        const std::string servlet = req.matches[1];
        // Ahead of receive(), so an upload that is made to fail stores nothing.
        if (misbehave(faultOf("servlet", servlet), res)) return;
        // The pictures are the parts named image1, image2, ...; they go in the order of their numbers.
        ForumUpload upload;
        // Sorted by number, so image10 comes after image2, which the order of names would reverse.
        // A multimap keeps parts that share a number, such as image1 and image01.
        std::multimap<int, ForumUpload::Picture> numbered;
        for (const auto& [name, part] : req.files) {
            if (auto number = pictureNumber(name))
                numbered.insert({*number, {name, part.filename, part.content}});
            else
                upload.fields[name] = part.content;
        }
        for (auto& [number, picture] : numbered) upload.pictures.push_back(std::move(picture));
        try {
            res.set_content(ForumUploads::receive(database, filesDir, servlet, upload).dump(),
                            "application/json; charset=UTF-8");
        } catch (const std::exception&) {
            res.status = 500;
            res.set_content(kErrorPage, "text/html");
        }
    }

    // Goes from the cheapest check on: the service name, the SOAP envelope, the fault set for the
    // method, and then answer().
    void handleService(const httplib::Request& req, httplib::Response& res) {
        auto headers = record();
        const std::string service = req.matches[1];
        if (!kServices.count(service)) {
            res.status = 404;
            res.set_content(kNotFoundPage, "text/html");
            return;
        }
        auto call = parseSoapCall(req.body);
        if (!call) {
            res.status = 500;
            res.set_content(soapFault("soap:Client", "Invalid SOAP request."), "text/xml; charset=UTF-8");
            return;
        }
        // The method's name is known only after parsing, so an unreadable call gets its SOAP fault
        // whatever is set. The registry has not been asked yet, so a fault also works for a method
        // nobody registered.
        if (misbehave(faultOf(service, call->method), res)) return;
        answer(res, service, *call, std::move(headers));
    }

    // Finds the handler, reads its JSON parameter, runs it and wraps the reply. What goes wrong is
    // answered as a SOAP fault with status 500: soap:Client for a request that cannot be used,
    // soap:Server for an exception out of the handler.
    void answer(httplib::Response& res, const std::string& service, const SoapCall& call,
                HeaderFields headers) {
        auto fail = [&](const std::string& code, const std::string& message) {
            res.status = 500;
            res.set_content(soapFault(code, message), "text/xml; charset=UTF-8");
        };
        auto handler = registry.find(service, call.method);
        if (!handler) return fail("soap:Client", "Invalid method name: " + call.method);
        auto param = call.parameters.find("json");
        // "paramJson" counts only when there is no "json" parameter.
        if (param == call.parameters.end()) param = call.parameters.find("paramJson");
        if (param == call.parameters.end()) return fail("soap:Client", "The request has no json parameter.");
        auto request = parseRequestJson(param->second);
        if (!request) return fail("soap:Client", "The json parameter is not JSON, or nests too deeply.");

        MethodContext context{database,  service,  call.method, std::move(headers),
                              baseUrl(), filesDir, clock(),     pages};
        nlohmann::json reply;
        try {
            reply = (*handler)(*request, context);
        } catch (const std::exception& e) {
            // The exception's text goes to the client as the fault's message.
            return fail("soap:Server", e.what());
        }
        res.status = 200;
        // dump() throws on text that is not UTF-8 unless told to replace it, and here it runs
        // outside the try block.
        res.set_content(soapReply(call.method, call.nameSpace,
                                  reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
                        "text/xml; charset=UTF-8");
    }

    // POST /<name>.action with a JSON object: the action's JSON reply. Faults are set under the
    // service kActions and the action's name.
    void handleAction(const httplib::Request& req, httplib::Response& res) {
        auto headers = record();
        // The name keeps its ending, as in "x.action", and has to be registered, and have its
        // faults set, in that form.
        const std::string action = req.matches[1];
        // Looked up before the fault, unlike in handleService(): an unknown action gets 404 even
        // with a fault set for it.
        auto handler = registry.find(kActions, action);
        if (!handler) {
            res.status = 404;
            res.set_content(kNotFoundPage, "text/html");
            return;
        }
        if (misbehave(faultOf(kActions, action), res)) return;
        auto body = parseRequestJson(req.body);
        // An array or a bare value is refused here, while the SOAP route leaves the kind of JSON
        // to its handler.
        if (!body || !body->is_object()) {
            res.status = 400;
            res.set_content(R"({"retFlag":0,"retMsg":"请求无效"})", "application/json; charset=UTF-8");
            return;
        }
        MethodContext context{database,  kActions, action,  std::move(headers),
                              baseUrl(), filesDir, clock(), pages};
        nlohmann::json reply;
        try {
            reply = (*handler)(*body, context);
        } catch (const std::exception&) {
            res.status = 500;
            res.set_content(kErrorPage, "text/html");
            return;
        }
        res.status = 200;
        res.set_content(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        "application/json; charset=UTF-8");
    }

    void handleFile(const httplib::Request& req, httplib::Response& res) {
        record();
        {
            // The block ends the lock before the file is read and before answerGetFault(), which
            // locks the same mutex; a std::mutex cannot be taken twice by one thread.
            std::lock_guard lock(mutex);
            auto it = redirects.find(req.path);
            // A redirect wins over a file at the same path and over a fault set for it.
            if (it != redirects.end()) {
                res.status = 302;
                res.set_header("Location", it->second);
                return;
            }
        }
        std::filesystem::path path = filesDir;
        std::istringstream segments(req.path);
        std::string segment;
        // A NUL (sent as "%00") would end the name the file system is asked for early, so the file
        // served would not be the one named.
        bool safe = req.path.find('\0') == std::string::npos;
        while (std::getline(segments, segment, '/')) {
            // Empty segments come from leading and doubled slashes: "/a//b.txt" becomes a/b.txt
            // under filesDir.
            if (segment.empty()) continue;
            // A ".." would lead the path up and out of filesDir. The loop runs on, but the answer
            // will be 404.
            if (segment == "." || segment == ".." || segment.find('\\') != std::string::npos) safe = false;
            path /= segment;
        }
        std::error_code ec;
        // A folder answers with its index page, its address ending in "/" as a web server's does.
        if (safe && std::filesystem::is_directory(path, ec) &&
            std::filesystem::is_regular_file(path / "index.html", ec)) {
            // Without the slash a browser resolves the page's relative links one level too high:
            // "b.css" on "/a" means "/b.css", on "/a/" it means "/a/b.css".
            if (req.path.empty() || req.path.back() != '/') {
                res.status = 301;
                res.set_header("Location", req.path + "/");
                return;
            }
            path /= "index.html";
        }
        // A folder without an index page ends here as well.
        if (!safe || !std::filesystem::is_regular_file(path, ec)) {
            res.status = 404;
            res.set_content(kNotFoundPage, "text/html");
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        // Reached only for a file that exists, so a fault set for a missing path does not show.
        // For a folder's index page the fault's path is the one asked for, such as "/a/".
        if (answerGetFault(req.path, data.str(), contentTypeFor(path), res)) return;
        res.status = 200;
        res.set_content(data.str(), contentTypeFor(path).c_str());
    }

    // Faults of plain GETs are kept under the service "files" and the path. True when the fault
    // gave the answer in place of the body.
    bool answerGetFault(const std::string& path, const std::string& body, const std::string& type,
                        httplib::Response& res) {
        Fault fault;
        {
            // The fault is copied in a block of its own, because delay() takes the same mutex.
            std::lock_guard lock(mutex);
            auto it = faults.find({"files", path});
            if (it != faults.end()) fault = it->second;
        }
        delay(fault.delaySeconds);
        switch (fault.kind) {
            case Fault::Kind::Http500:
            // A plain GET has no SOAP envelope to put a fault in, so both kinds give the same
            // error page.
            case Fault::Kind::SoapFault:
                res.status = 500;
                res.set_content(kErrorPage, "text/html");
                return true;
            case Fault::Kind::Garbage:
                res.status = 200;
                res.set_content(kGarbage, "application/octet-stream");
                return true;
            case Fault::Kind::Drop:
            case Fault::Kind::Hold: {
                res.status = 200;
                // The provider runs after this method has returned, so it shares ownership of a
                // copy of the body.
                auto shared = std::make_shared<std::string>(body);
                // By default the cut falls at half the body: 1001 bytes are cut at 500.
                const size_t cut = fault.afterBytes.value_or(shared->size() / 2);
                // The whole length is announced, so a client can tell that a dropped body is
                // incomplete.
                res.set_content_provider(shared->size(), type.c_str(),
                                         [this, shared, cut, drop = fault.kind == Fault::Kind::Drop](
                                             size_t offset, size_t, httplib::DataSink& sink) {
                                             return serveCut(*shared, cut, drop, offset, sink);
                                         });
                return true;
            }
            case Fault::Kind::None:
                break;
        }
        return false;
    }

    // GET /getMobilePageJson?templateId=<id>: a page template's description.
    void handleTemplate(const httplib::Request& req, httplib::Response& res) {
        record();
        // Built before the fault is looked up, so an unknown template gets 404 whatever fault is
        // set.
        auto description =
            pageTemplateDescription(database, req.get_param_value("templateId"), baseUrl(), filesDir);
        if (!description) {
            res.status = 404;
            res.set_content(kNotFoundPage, "text/html");
            return;
        }
        const std::string body = description->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const std::string type = "application/json; charset=UTF-8";
        // req.path carries no query, so one fault covers every templateId.
        if (answerGetFault(req.path, body, type, res)) return;
        res.status = 200;
        res.set_content(body, type.c_str());
    }

    // Waits until held replies are released; false when the server stops first.
    bool waitForRelease() {
        std::unique_lock lock(mutex);
        // When both flags are set the stop wins, and the caller gives up its reply.
        stopWake.wait(lock, [&] { return stopping || heldReleased; });
        return !stopping;
    }

    // Writes the body in small pieces up to the cut, then drops the connection or holds the rest.
    bool serveCut(const std::string& body, size_t cut, bool drop, size_t offset, httplib::DataSink& sink) {
        // Called again with a growing offset. A body of 10000 bytes cut at 5000 goes out as 4096
        // and 904 bytes; at offset 5000 the connection is dropped or the thread waits, and after a
        // release 4096 and 904 more follow. A cut at or past the body's end has no effect.
        if (offset >= cut && offset < body.size()) {
            if (drop) {
                dropConnection();
                return false;
            }
            if (!waitForRelease()) return false;
        }
        size_t end = offset < cut ? std::min(cut, body.size()) : body.size();
        size_t n = std::min<size_t>(end - offset, 4096);
        return sink.write(body.data() + offset, n);
    }

    // Takes one command: {"reset": true}, or a service and method with an optional fault name and
    // a delay in seconds. A command that is refused changes nothing.
    void handleControl(const httplib::Request& req, httplib::Response& res) {
        nlohmann::json command = nlohmann::json::parse(req.body, nullptr, false);
        auto bad = [&](const std::string& why) {
            res.status = 400;
            res.set_content(nlohmann::json{{"ok", false}, {"error", why}}.dump(), "application/json");
        };
        if (!command.is_object()) return bad("the body is not a JSON object");
        // Forgets faults and records but leaves the redirects, which clearFaults() removes.
        if (command.value("reset", false)) {
            std::lock_guard lock(mutex);
            faults.clear();
            clearRecords();
        } else {
            if (!command.contains("service") || !command["service"].is_string() ||
                !command.contains("method") || !command["method"].is_string())
                return bad("service and method are required");
            auto kind = faultKind(command.value("fault", std::string("none")));
            if (!kind) return bad("unknown fault");
            Fault fault{*kind, 0};
            // A delay of another kind is passed over and stays 0.
            if (command.contains("delay") && command["delay"].is_number())
                fault.delaySeconds = command["delay"].get<double>();
            std::lock_guard lock(mutex);
            // Replaces what was set for the pair, so "none" without a delay brings back the usual
            // answer.
            faults[{command["service"].get<std::string>(), command["method"].get<std::string>()}] = fault;
        }
        res.set_content(R"({"ok":true})", "application/json");
    }

    // The recorded requests, listed from a copy of the record list so that requests go on while
    // the listing is written.
    void handleRequests(httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& raw : recordsNow()) {
            const RecordedRequest r = RecordedRequest::fromRaw(*raw);
            // An array of pairs, not an object, so that wire order and repeated names survive.
            nlohmann::json headers = nlohmann::json::array();
            for (const auto& [k, v] : r.headers) headers.push_back({k, v});
            list.push_back(
                {{"method", r.method}, {"target", r.target}, {"headers", headers}, {"body", r.body}});
        }
        res.set_content(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        "application/json");
    }

    std::vector<std::shared_ptr<const std::string>> recordsNow() {
        std::lock_guard lock(mutex);
        return {records.begin(), records.end()};
    }
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    // Done on construction, so the built-in methods are in the registry before a caller can add
    // its own.
    registerBuiltinMethods(impl_->registry);
}

Server::~Server() {
    // Ends the handlers and closes the database before the folder that may hold its file is
    // removed.
    stop();
    if (!impl_->tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(impl_->tempDir, ec);
    }
}

std::filesystem::path Server::defaultSeedDir() {
    return LUMORA_PLATFORM_SEED_DIR;
}

// Gives false with the reason in error when a step fails, and true at once when the server is
// running already.
bool Server::start() {
    Impl& d = *impl_;
    if (d.running) return true;
    const ServerOptions& o = d.options;
    // tempDir is still set after a stop(), so a later start() uses the same folder again, with the
    // database and files left in it.
    if ((o.databasePath.empty() || o.filesDir.empty()) && d.tempDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-platform-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in pattern itself.
        if (!mkdtemp(pattern.data())) {
            d.error = "cannot create a temporary folder";
            return false;
        }
        d.tempDir = pattern;
    }
    d.filesDir = o.filesDir.empty() ? d.tempDir / "files" : o.filesDir;
    std::error_code ec;
    std::filesystem::create_directories(d.filesDir, ec);

    std::filesystem::path dbPath = o.databasePath.empty() ? d.tempDir / "platform.sqlite3" : o.databasePath;
    // Asked before open(), after which the file may exist in any case. Only a database that was
    // not there is seeded, so an existing one keeps its content.
    bool fresh = !std::filesystem::exists(dbPath, ec);
    if (!d.database.open(dbPath)) {
        d.error = "cannot open the database: " + d.database.lastError();
        return false;
    }
    if (fresh && !d.database.seed(o.seedDir.empty() ? defaultSeedDir() : o.seedDir)) {
        d.error = "cannot seed the database: " + d.database.lastError();
        return false;
    }
    // The bracketed part of each pattern is what the handler reads as req.matches[1].
    d.http.Post(R"(/([A-Za-z]+\.ws))",
                [&d](const httplib::Request& req, httplib::Response& res) { d.handleService(req, res); });
    d.http.Post(R"(/servlet/(sendComment|sendTopic|sendReport))",
                [&d](const httplib::Request& req, httplib::Response& res) { d.handleForumUpload(req, res); });
    d.http.Post(R"(/([A-Za-z_]+\.action))",
                [&d](const httplib::Request& req, httplib::Response& res) { d.handleAction(req, res); });
    // Without the option, GET /control/requests is an ordinary file path for handleFile().
    if (o.controlEndpoints) {
        d.http.Post("/control",
                    [&d](const httplib::Request& req, httplib::Response& res) { d.handleControl(req, res); });
        d.http.Get("/control/requests",
                   [&d](const httplib::Request&, httplib::Response& res) { d.handleRequests(res); });
    }
    d.http.Get("/getMobilePageJson",
               [&d](const httplib::Request& req, httplib::Response& res) { d.handleTemplate(req, res); });
    // Has to stay behind the other GET routes: its pattern matches every path, and httplib takes
    // the first route that matches.
    d.http.Get(".*", [&d](const httplib::Request& req, httplib::Response& res) { d.handleFile(req, res); });

    // Bound before the seed files are published, because their text takes in the address with the
    // real port.
    const int port = d.http.bindLoopback(o.port);
    if (port <= 0) {
        d.error = "cannot listen on 127.0.0.1:" + std::to_string(o.port);
        return false;
    }
    d.port = port;
    // Pages the platform serves (the client's about page, the feeds and their item pages), naming
    // the address the server now has.
    if (!publishSeedFiles((o.seedDir.empty() ? defaultSeedDir() : o.seedDir) / "files", d.filesDir,
                          d.baseUrl())) {
        d.error = "cannot publish the seed files";
        d.http.stop();
        return false;
    }
    {
        std::lock_guard lock(d.mutex);
        // Left set by an earlier stop(); with it, delays would end at once and held replies would
        // be dropped.
        d.stopping = false;
    }
    d.running = true;
    d.http.startConnections();
    d.thread = std::thread([&d] { d.http.listen_after_bind(); });
    // A stop before the listening loop runs would be lost: wait until it runs.
    for (int i = 0; i < 5000 && !d.http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void Server::stop() {
    Impl& d = *impl_;
    // Makes a second stop(), or one without a start(), do nothing, so the destructor can call it
    // in any state.
    if (!d.running) return;
    {
        std::lock_guard lock(d.mutex);
        // Set under the mutex, so that a handler between testing the flag and falling asleep
        // cannot miss the notification.
        d.stopping = true;
    }
    d.stopWake.notify_all();
    d.http.stop();
    d.http.stopConnections();
    if (d.thread.joinable()) d.thread.join();
    d.running = false;
    // Comes after the connections are stopped and the thread is joined, since handlers use the
    // database.
    d.database.close();
}

bool Server::isRunning() const {
    return impl_->running;
}
// 0 until a start() has bound a port; the last one stays after stop().
int Server::port() const {
    return impl_->port;
}
std::string Server::baseUrl() const {
    return impl_->baseUrl();
}
const std::filesystem::path& Server::filesDir() const {
    return impl_->filesDir;
}
// The last failure of start(); a later success does not clear it.
const std::string& Server::error() const {
    return impl_->error;
}
Database& Server::database() {
    return impl_->database;
}

// To be reached over HTTP, the service has to be in kServices, or be kActions with a method name
// that ends in ".action".
void Server::registerMethod(const std::string& service, const std::string& method, MethodHandler handler) {
    impl_->registry.registerMethod(service, method, std::move(handler));
}

void Server::setFault(const std::string& service, const std::string& method, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults[{service, method}] = fault;
    // Makes new replies wait again after an earlier releaseHeld(). The flag is shared by all held
    // replies, whatever their service or method.
    if (fault.kind == Fault::Kind::Hold) impl_->heldReleased = false;
}

// Looked up by handleFile() alone, by the exact path without its query.
void Server::setRedirect(const std::string& path, const std::string& location) {
    std::lock_guard lock(impl_->mutex);
    impl_->redirects[path] = location;
}

// A request already delayed or held has its own copy of the fault and goes on waiting.
void Server::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
    impl_->redirects.clear();
}

// Lets every held reply go on. The lock is given up before the notification, so that woken threads
// can take it at once.
void Server::releaseHeld() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->heldReleased = true;
    }
    impl_->stopWake.notify_all();
}

std::filesystem::path Server::sampleAudioFile() {
    // Beside the seed folder, not inside it, so start() does not publish it.
    return std::filesystem::path(LUMORA_PLATFORM_SEED_DIR).parent_path() / "media" / "tone.mp3";
}

std::vector<RecordedRequest> Server::lastRequests() const {
    std::vector<RecordedRequest> requests;
    // Parsed after the lock is released; the result runs from the oldest request to the newest.
    for (const auto& raw : impl_->recordsNow()) requests.push_back(RecordedRequest::fromRaw(*raw));
    return requests;
}

void Server::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->clearRecords();
}

}  // namespace platform_server
