#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

// How a method is told to misbehave.
struct Fault {
    enum class Kind { None, Http500, SoapFault, Garbage, Drop };
    Kind kind = Kind::None;
    double delaySeconds = 0;  // waited before answering (or failing)
};

// How the body of a served file is cut short, after `afterBytes` bytes: the connection is dropped,
// or the rest waits until releaseHeldFiles().
struct FileFault {
    enum class Kind { Drop, Hold };
    Kind kind = Kind::Drop;
    size_t afterBytes = 0;
};

// One request as it arrived on the wire.
struct RecordedRequest {
    std::string raw;  // request line, headers and body, byte for byte
    std::string method;
    std::string target;                                        // path with query
    std::vector<std::pair<std::string, std::string>> headers;  // in wire order
    std::string body;
};

struct ServerOptions {
    int port = 0;                        // 0: any free port
    std::filesystem::path databasePath;  // empty: a new file in a temporary folder
    std::filesystem::path seedDir;       // empty: the seed folder of the sources
    std::filesystem::path filesDir;      // served to plain GETs; empty: a folder in the temporary folder
};

// The stand-in of the platform's web services on 127.0.0.1: SOAP 1.1 POSTs to "<service>.ws",
// plain GETs of files, and a control endpoint (POST /control, GET /control/requests).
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
    void clearFaults();

    // Faults of plain GETs, by request path ("/tone.mp3"); clearFaults() clears them too.
    void setFileFault(const std::string& path, FileFault fault);
    void releaseHeldFiles();

    // A short MP3 of the sources (a 440 Hz tone, mono, 44.1 kHz, 64 kbit/s, about 3 s) to serve
    // to the client's audio player: copy it into filesDir().
    static std::filesystem::path sampleAudioFile();

    // The most recent requests, oldest first (at most 64 are kept).
    std::vector<RecordedRequest> lastRequests() const;
    void clearRequests();

    static std::filesystem::path defaultSeedDir();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform_server
