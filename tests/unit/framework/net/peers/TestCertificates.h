/*
 * Builds a throwaway certificate authority in a scratch folder and signs two server certificates
 * with it, all by running openssl through the shell. The first Get does the whole job in the
 * constructor, and later calls share the finished files. The steps depend on each other: the
 * authority comes first because Issue signs with its key, and the server's public key is read from
 * the certificate Issue made.
 */
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/unit/engine/ScratchDir.h"
#include "tests/unit/framework/net/peers/LoopbackPort.h"

// A certificate authority and two server certificates made with the
// `openssl` command, once per test program: "server" for 127.0.0.1,
// localhost and tessel.test, "wrong" for other.test only.
class TestCertificates {
public:
    static const TestCertificates& Get() {
        // If the constructor throws, the static stays uninitialised and the next Get runs the
        // commands again.
        static const TestCertificates certificates;
        return certificates;
    }

    std::string Path(const std::string& name) const { return m_dir / name; }
    std::string CaFile() const { return Path("ca.pem"); }
    std::vector<std::uint8_t> Der(const std::string& which) const {
        const std::string bytes = LoopbackPort::ReadFile(Path(which + ".der"));
        return {bytes.begin(), bytes.end()};
    }
    // The server's public key (the EC point of its key) in uppercase
    // hexadecimal, as the openssl command gives it.
    const std::string& ServerPublicKeyHex() const { return m_serverKeyHex; }

private:
    TestCertificates() : m_dir("certs") {
        const std::string d = m_dir.Path().string();
        // -nodes leaves the key unencrypted, so openssl does not stop to ask for a passphrase.
        Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + d +
            "/ca.key -out " + d + "/ca.pem -days 2 -subj /CN=TesselTestCA" +
            " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign");
        Issue("server", "subjectAltName=IP:127.0.0.1,DNS:localhost,DNS:tessel.test");
        Issue("wrong", "subjectAltName=DNS:other.test");
        Run("openssl x509 -in " + d + "/server.pem -noout -pubkey | openssl pkey -pubin -outform DER -out " +
            d + "/server.spki");
        // A P-256 key's subjectPublicKeyInfo ends with its 65-byte point.
        const std::string spki = LoopbackPort::ReadFile(d + "/server.spki");
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (size_t i = spki.size() - 65; i < spki.size(); ++i) {
            // Without the unsigned cast a byte above 0x7F could turn negative and shift to a bad
            // table index; 0xAF gives 'A', then 'F'.
            const auto byte = static_cast<unsigned char>(spki[i]);
            m_serverKeyHex += kHex[byte >> 4];
            m_serverKeyHex += kHex[byte & 0x0F];
        }
    }

    // The names reach the certificate through the .ext file given at signing, as the request
    // itself carries just the common name. CA:FALSE keeps the certificate from acting as an
    // authority itself.
    void Issue(const std::string& name, const std::string& names) const {
        const std::string d = m_dir.Path().string();
        LoopbackPort::WriteFile(m_dir.Path() / (name + ".ext"),
                                names + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        Run("openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + d + "/" +
            name + ".key -out " + d + "/" + name + ".csr -subj /CN=" + name);
        Run("openssl x509 -req -in " + d + "/" + name + ".csr -CA " + d + "/ca.pem -CAkey " + d +
            "/ca.key -CAcreateserial -days 2 -out " + d + "/" + name + ".pem -extfile " + d + "/" + name +
            ".ext");
        Run("openssl x509 -in " + d + "/" + name + ".pem -outform DER -out " + d + "/" + name + ".der");
    }

    static void Run(const std::string& command) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("command failed: " + command);
    }

    ScratchDir m_dir;
    std::string m_serverKeyHex;
};
