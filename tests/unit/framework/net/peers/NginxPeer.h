#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/unit/engine/ScratchDir.h"
#include "tests/unit/framework/net/peers/ChildProcess.h"
#include "tests/unit/framework/net/peers/LoopbackPort.h"
#include "tests/unit/framework/net/peers/TestCertificates.h"

// nginx on 127.0.0.1, run as the current user in the foreground with its
// configuration, pid file, logs and files in a scratch folder of its own.
// One plain HTTP port, one HTTPS port with the "server" certificate and
// one HTTPS port with the "wrong" certificate serve the folder Root(), plus:
//   /nocontent  204        /partial  206 "part"
//   /fail       500        /hello    200 "hello"
// The access log has one line per request: "METHOD URI STATUS BYTES range=RANGE".
class NginxPeer {
public:
    NginxPeer() : m_dir("nginx") {
        std::filesystem::create_directories(m_dir.Path() / "www");
        std::filesystem::create_directories(m_dir.Path() / "tmp");
        for (int attempt = 0; attempt < 5 && !m_process; ++attempt) TryStart();
        if (!m_process) throw std::runtime_error("nginx did not start; see " + (m_dir / "error.log"));
    }

    int HttpPort() const { return m_http; }
    int HttpsPort() const { return m_https; }
    int WrongHostPort() const { return m_wrong; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_http) + path;
    }
    std::string HttpsUrl(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(m_https) + path;
    }
    std::filesystem::path Root() const { return m_dir.Path() / "www"; }
    // Puts a file under Root(); returns its URL path.
    std::string Serve(const std::string& name, const std::string& content) const {
        LoopbackPort::WriteFile(Root() / name, content);
        return "/" + name;
    }
    std::string AccessLog() const { return LoopbackPort::ReadFile(m_dir.Path() / "access.log"); }

private:
    void TryStart() {
        m_http = LoopbackPort::Free();
        m_https = LoopbackPort::Free();
        m_wrong = LoopbackPort::Free();
        const std::string d = m_dir.Path().string();
        const auto& certs = TestCertificates::Get();
        const auto tls = [&certs](const std::string& name) {
            return "ssl_certificate " + certs.Path(name + ".pem") + "; ssl_certificate_key " +
                   certs.Path(name + ".key") + ";";
        };
        const std::string locations =
            "location = /nocontent { return 204; } location = /partial { return 206 \"part\"; } "
            "location = /fail { return 500; } location = /hello { return 200 \"hello\"; }";
        std::string conf = "daemon off;\n";
        if (::geteuid() == 0) conf += "user root;\n";
        conf += "worker_processes 1;\npid " + d + "/nginx.pid;\nerror_log " + d + "/error.log info;\n" +
                "events { worker_connections 1024; }\n" + "http {\n" +
                "  log_format tessel '$request_method $uri $status $body_bytes_sent range=$http_range';\n" +
                "  access_log " + d + "/access.log tessel;\n" + "  client_body_temp_path " + d +
                "/tmp/body;\n  proxy_temp_path " + d + "/tmp/proxy;\n  fastcgi_temp_path " + d +
                "/tmp/fastcgi;\n  uwsgi_temp_path " + d + "/tmp/uwsgi;\n  scgi_temp_path " + d +
                "/tmp/scgi;\n" +
                "  default_type application/octet-stream;\n  sendfile on;\n  keepalive_timeout 5;\n" +
                "  server { listen 127.0.0.1:" + std::to_string(m_http) +
                "; listen 127.0.0.1:" + std::to_string(m_https) + " ssl; " + tls("server") + " root " + d +
                "/www; " + locations + " }\n" + "  server { listen 127.0.0.1:" + std::to_string(m_wrong) +
                " ssl; " + tls("wrong") + " root " + d + "/www; " + locations + " }\n}\n";
        LoopbackPort::WriteFile(m_dir.Path() / "nginx.conf", conf);
        std::filesystem::remove(m_dir.Path() / "nginx.pid");
        auto process = std::make_unique<ChildProcess>(
            std::vector<std::string>{"nginx", "-p", d, "-c", d + "/nginx.conf", "-e", d + "/error.log"},
            d + "/nginx.out");
        // The pid file appears once every port is bound.
        const bool up = LoopbackPort::WaitFor([&] {
            return !process->Running() || LoopbackPort::PidIn(m_dir.Path() / "nginx.pid") == process->Pid();
        });
        if (up && process->Running() && LoopbackPort::Accepts(m_http) && LoopbackPort::Accepts(m_https) &&
            LoopbackPort::Accepts(m_wrong))
            m_process = std::move(process);
    }

    ScratchDir m_dir;
    int m_http = 0;
    int m_https = 0;
    int m_wrong = 0;
    std::unique_ptr<ChildProcess> m_process;
};
