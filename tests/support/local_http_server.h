#pragma once
// A cpp-httplib server on 127.0.0.1 at a port the OS chooses, running on its own thread for the
// life of the object. Tests add routes before Start(); every request it receives is counted and
// the last one's body and content type are kept.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

class LocalHttpServer {
public:
    LocalHttpServer() {
        // Recorded before the answer is written, so a client that has its answer sees the record
        // (the logger runs only after the answer is sent).
        server_.set_post_routing_handler(
            [this](const httplib::Request& request, httplib::Response&) {
                const std::lock_guard lock(mutex_);
                ++hits_;
                lastBody_ = request.body;
                lastContentType_ = request.get_header_value("Content-Type");
            });
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // A route answering GET with the status and body given.
    void Answer(const std::string& path, int status, std::string body) {
        server_.Get(path, [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "text/plain");
        });
    }
    // A route answering POST with the request's own body.
    void Echo(const std::string& path) {
        server_.Post(path, [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "text/plain");
        });
    }
    httplib::Server& Raw() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Hits() const {
        const std::lock_guard lock(mutex_);
        return hits_;
    }
    std::string LastBody() const {
        const std::lock_guard lock(mutex_);
        return lastBody_;
    }
    std::string LastContentType() const {
        const std::lock_guard lock(mutex_);
        return lastContentType_;
    }

    // A loopback address where nothing listens: a port the OS handed out and took back.
    static std::string UnreachableUrl(const std::string& path) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    int hits_ = 0;
    std::string lastBody_;
    std::string lastContentType_;
};

// Calls step (which drains or runs a frame) until done() or the real-time limit passes.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Testing
