// SPDX-License-Identifier: GPL-3.0-or-later
// A small rigctld of the tests' own on 127.0.0.1, one client at a time:
// "\chk_vfo" answers whether it runs with --vfo; "f" answers the
// frequency, "F <hz>" sets it, "T <0|1>" keys (with --vfo each names the
// VFO: "f currVFO", and the bare forms get no answer, as rigctld waits for
// the VFO). Every reply can come late, and the peer can stop answering
// altogether, as a stopped process would. It notes every request line and
// whether one came before the reply of the one before it.
#pragma once
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

struct FakeRigOptions {
    bool vfoMode = false;
    int replyDelayMs = 0;  // every reply
    int tuneDelayMs = 0;   // "F" replies on top
    int tuneCode = 0;      // "RPRT" code of a tune
    int pttCode = 0;       // "RPRT" code of a PTT switch
    bool greets = true;    // answers \chk_vfo
};

class FakeRigctld {
public:
    explicit FakeRigctld(FakeRigOptions options = {}, int port = 0) : options_(options) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        EXPECT_EQ(0, bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a));
        socklen_t length = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        listen(listener_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeRigctld() { stop(); }
    FakeRigctld(const FakeRigctld&) = delete;
    FakeRigctld& operator=(const FakeRigctld&) = delete;

    void stop() {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
        listener_ = -1;
    }
    int port() const { return port_; }
    void setFrequency(uint64_t hz) {
        std::lock_guard<std::mutex> g(lock_);
        hz_ = hz;
    }
    uint64_t frequency() {
        std::lock_guard<std::mutex> g(lock_);
        return hz_;
    }
    bool keyed() {
        std::lock_guard<std::mutex> g(lock_);
        return keyed_;
    }
    void setTuneCode(int code) {
        std::lock_guard<std::mutex> g(lock_);
        options_.tuneCode = code;
    }
    // Stops answering and reading, as a stopped process: the port still
    // takes connections.
    void freeze(bool frozen) { frozen_.store(frozen); }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> g(lock_);
        return requests_;
    }
    bool saw(const std::string& line) {
        for (const std::string& r : requests())
            if (r == line) return true;
        return false;
    }
    bool waitRequest(const std::string& line, int seconds = 5) {
        for (int i = 0; i < seconds * 100; ++i) {
            if (saw(line)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // A request came while the reply of the one before was still owed.
    bool overlapped() const { return overlapped_.load(); }

private:
    void pause(int ms) {
        for (int i = 0; i < ms / 10 && !stop_.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    static bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
    std::string replyTo(const std::string& line, int& delayMs) {
        std::lock_guard<std::mutex> g(lock_);
        requests_.push_back(line);
        delayMs = options_.replyDelayMs;
        const char* f = options_.vfoMode ? "f currVFO" : "f";
        const char* F = options_.vfoMode ? "F currVFO " : "F ";
        const char* T = options_.vfoMode ? "T currVFO " : "T ";
        if (line == "\\chk_vfo") return options_.greets ? (options_.vfoMode ? "1\n" : "0\n") : "";
        if (line == f) return std::to_string(hz_) + "\n";
        if (startsWith(line, F)) {
            delayMs += options_.tuneDelayMs;
            if (options_.tuneCode == 0) hz_ = std::stoull(line.substr(std::string(F).size()));
            return "RPRT " + std::to_string(options_.tuneCode) + "\n";
        }
        if (startsWith(line, T)) {
            if (options_.pttCode == 0) keyed_ = line.substr(std::string(T).size()) == "1";
            return "RPRT " + std::to_string(options_.pttCode) + "\n";
        }
        return options_.vfoMode ? "" : "RPRT -11\n";
    }
    void serveClient(int client) {
        std::string buffer;
        while (!stop_.load()) {
            if (frozen_.load()) {
                pause(10);
                continue;
            }
            pollfd c{client, POLLIN, 0};
            if (poll(&c, 1, 20) <= 0) continue;
            char bytes[256];
            ssize_t n = read(client, bytes, sizeof bytes);
            if (n <= 0) return;
            buffer.append(bytes, static_cast<size_t>(n));
            size_t end;
            while ((end = buffer.find('\n')) != std::string::npos && !stop_.load()) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                int delayMs = 0;
                std::string reply = replyTo(line, delayMs);
                if (reply.empty()) continue;
                pause(delayMs);
                while (frozen_.load() && !stop_.load()) pause(10);
                char next;
                if (!buffer.empty() || recv(client, &next, 1, MSG_PEEK | MSG_DONTWAIT) > 0) overlapped_.store(true);
                if (write(client, reply.data(), reply.size()) < 0) return;
            }
        }
    }
    void serve() {
        while (!stop_.load()) {
            if (frozen_.load()) {
                pause(10);
                continue;
            }
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            serveClient(client);
            close(client);
        }
    }
    FakeRigOptions options_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> frozen_{false};
    std::atomic<bool> overlapped_{false};
    std::thread thread_;
    std::mutex lock_;
    uint64_t hz_ = 145000000;
    bool keyed_ = false;
    std::vector<std::string> requests_;
};

// A local port that nothing listens on: one a fake rigctld had and gave up.
inline int closedLocalPort() {
    FakeRigctld probe;
    return probe.port();
}
