#pragma once
#include <curl/curl.h>

#include <string>

#include "engine/core/Errors.h"

namespace TesselFramework::Http {

// Why a transfer failed, by the names scripts read in Error.
enum class FailureKind {
    NameResolutionFailure,
    ConnectFailure,
    ReceiveFailure,
    SendFailure,
    PipelineFailure,
    RequestCanceled,
    ProtocolError,
    ConnectionClosed,
    TrustFailure,
    SecureChannelFailure,
    ServerProtocolViolation,
    KeepAliveFailure,
    Pending,
    Timeout,
    ProxyNameResolutionFailure,
    UnknownError,
    MessageLengthLimitExceeded,
};

const char* FailureKindName(FailureKind kind);
// The kind a libcurl result stands for.
FailureKind FailureKindOf(CURLcode code);

// A transport failure: its kind and, for an error status, the HTTP status
// of the response that carried it (-1 when there was no response).
class TransferError : public Engine::Exception {
public:
    TransferError(FailureKind kind, int status, const std::string& message)
        : Engine::Exception(message), m_kind(kind), m_status(status) {}

    FailureKind Kind() const { return m_kind; }
    const char* KindName() const { return FailureKindName(m_kind); }
    int Status() const { return m_status; }
    const char* TypeName() const override { return "WebException"; }

private:
    FailureKind m_kind;
    int m_status;
};

}  // namespace TesselFramework::Http
