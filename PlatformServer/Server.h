#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/RecordedRequest.h"
#include "PlatformServer/RequestLimits.h"

namespace platform_server {

// How a service method, or a file served to plain GETs, is told to misbehave. A file's fault is
// set under the service "files" and the request path ("/tone.mp3").
struct Fault {
    enum class Kind { None, Http500, SoapFault, Garbage, Drop, Hold };
    Fault(Kind kind = Kind::None, double delaySeconds = 0, std::optional<size_t> afterBytes = std::nullopt)
        : kind(kind), delaySeconds(delaySeconds), afterBytes(afterBytes) {}

    Kind kind;
    double delaySeconds;  // waited before answering (or failing)
    // A file's body is cut after this many bytes (none: half the body): Drop then closes the
    // connection, Hold sends the rest only after releaseHeld(). A held method answers after it.
    std::optional<size_t> afterBytes;
};

struct ServerOptions {
    int port = 0;                        // 0: any free port
    std::filesystem::path databasePath;  // empty: a new file in a temporary folder
    std::filesystem::path seedDir;       // empty: the seed folder of the sources
    std::filesystem::path filesDir;      // served to plain GETs; empty: a folder in the temporary folder
    RequestLimits limits;                // of each request's size and time
    size_t keptRequests = 64;            // the most recent requests recorded; 0: none
    size_t keptRequestBytes = 16 * 1024 * 1024;  // of the recorded requests together
    // POST /control and GET /control/requests answer only when this is set: they let anyone make a
    // method fail for everyone and read what members sent, so only a server started for tests has them.
    bool controlEndpoints = false;
    // Seconds since 1970, read by the methods (codes' lifetimes, sign-in waits); empty: the system
    // clock. Tests give a manual one.
    std::function<double()> clock;
};

// The stand-in of the platform's web services on 127.0.0.1: SOAP 1.1 POSTs to "<service>.ws",
// plain GETs of files, and for tests a control endpoint (POST /control, GET /control/requests).
class Server {
public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens (and, when new, seeds) the database and starts listening. False on failure, with error().
    bool start();
    void stop();
    bool isRunning() const;
    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:PORT/"
    const std::filesystem::path& filesDir() const;
    const std::string& error() const;

    Database& database();
    void registerMethod(const std::string& service, const std::string& method, MethodHandler handler);

    void setFault(const std::string& service, const std::string& method, Fault fault);
    // A plain GET of the path is answered 302 with this Location (cleared with the faults).
    void setRedirect(const std::string& path, const std::string& location);
    void clearFaults();

    // Lets every held reply and file go on, and those held later too until a Hold is set again.
    void releaseHeld();

    // A short MP3 of the sources (a 440 Hz tone, mono, 44.1 kHz, 64 kbit/s, about 3 s) to serve
    // to the client's audio player: copy it into filesDir().
    static std::filesystem::path sampleAudioFile();

    // The most recent requests, oldest first: at most keptRequests, and the older ones go while all
    // together hold more than keptRequestBytes.
    std::vector<RecordedRequest> lastRequests() const;
    void clearRequests();

    static std::filesystem::path defaultSeedDir();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform_server
