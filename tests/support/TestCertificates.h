#pragma once
// A test certificate authority and a server certificate for 127.0.0.1 it signs, made with the openssl
// command line into a folder: ca.pem (what a client trusts), server.pem and server.key (what the server
// presents). For TLS tests against loopback servers; false when openssl is missing or fails.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline bool MakeTestCertificates(const std::filesystem::path& folder, const std::string& authorityName) {
    std::ofstream(folder / "openssl.cnf", std::ios::binary)
        << "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = " << authorityName << "\n"
        << "[ca]\nbasicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign\n"
           "subjectKeyIdentifier = hash\n"
           "[leaf]\nbasicConstraints = critical,CA:FALSE\nkeyUsage = critical,digitalSignature\n"
           "extendedKeyUsage = serverAuth\nsubjectAltName = IP:127.0.0.1\n"
           "subjectKeyIdentifier = hash\nauthorityKeyIdentifier = keyid\n";
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const std::string cd = "cd '" + folder.string() + "' && ";
    const std::vector<std::string> commands = {
        "openssl req -x509 -config openssl.cnf -extensions ca " + key + " -days 2 -keyout ca.key -out ca.pem",
        "openssl req -new -config openssl.cnf -subj /CN=127.0.0.1 " + key + " -keyout server.key -out server.csr",
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -set_serial 2 -days 1 -extfile openssl.cnf "
        "-extensions leaf -out server.pem",
    };
    for (const auto& command : commands)
        if (std::system((cd + command + " >/dev/null 2>&1").c_str()) != 0) return false;
    return true;
}

}  // namespace testsupport
