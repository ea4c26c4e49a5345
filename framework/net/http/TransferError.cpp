/*
 * Translates libcurl results into a smaller set of failure kinds, and those kinds into names. A
 * CURLcode goes through FailureKindOf first, and the resulting kind through FailureKindName. Both
 * are plain switches without state, and both fall back to UnknownError.
 */
#include "framework/net/http/TransferError.h"

namespace TesselFramework::Http {

// Returns string literals, so the pointer stays valid and must not be freed. The switch has no
// default, which lets a compiler warn when a new enumerator lacks a name.
const char* FailureKindName(FailureKind kind) {
    switch (kind) {
        case FailureKind::NameResolutionFailure:
            return "NameResolutionFailure";
        case FailureKind::ConnectFailure:
            return "ConnectFailure";
        case FailureKind::ReceiveFailure:
            return "ReceiveFailure";
        case FailureKind::SendFailure:
            return "SendFailure";
        case FailureKind::PipelineFailure:
            return "PipelineFailure";
        case FailureKind::RequestCanceled:
            return "RequestCanceled";
        case FailureKind::ProtocolError:
            return "ProtocolError";
        case FailureKind::ConnectionClosed:
            return "ConnectionClosed";
        case FailureKind::TrustFailure:
            return "TrustFailure";
        case FailureKind::SecureChannelFailure:
            return "SecureChannelFailure";
        case FailureKind::ServerProtocolViolation:
            return "ServerProtocolViolation";
        case FailureKind::KeepAliveFailure:
            return "KeepAliveFailure";
        case FailureKind::Pending:
            return "Pending";
        case FailureKind::Timeout:
            return "Timeout";
        case FailureKind::ProxyNameResolutionFailure:
            return "ProxyNameResolutionFailure";
        case FailureKind::UnknownError:
            return "UnknownError";
        case FailureKind::MessageLengthLimitExceeded:
            return "MessageLengthLimitExceeded";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnknownError";
}

// Meant for failed transfers: CURLE_OK has no case and would come out as UnknownError.
// PipelineFailure, KeepAliveFailure and Pending are not produced here.
FailureKind FailureKindOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return FailureKind::NameResolutionFailure;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return FailureKind::ProxyNameResolutionFailure;
        case CURLE_COULDNT_CONNECT:
            return FailureKind::ConnectFailure;
        case CURLE_OPERATION_TIMEDOUT:
            return FailureKind::Timeout;
        // These concern whether the server's certificate can be accepted. CURLE_SSL_CACERT is an
        // alias of this first code in current libcurl, so adding it would be a duplicate case.
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ISSUER_ERROR:
            return FailureKind::TrustFailure;
        // Here TLS itself could not be set up or run, for instance because of the handshake, the
        // cipher or the client's own certificate.
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return FailureKind::SecureChannelFailure;
        case CURLE_SEND_ERROR:
        case CURLE_SEND_FAIL_REWIND:
            return FailureKind::SendFailure;
        case CURLE_RECV_ERROR:
            return FailureKind::ReceiveFailure;
        // The server closed the connection before sending anything, or before the announced length
        // had arrived.
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return FailureKind::ConnectionClosed;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_RANGE_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return FailureKind::ServerProtocolViolation;
        // Kept apart from the malformed replies above, since each redirect was a valid response
        // and only their number was too high.
        case CURLE_TOO_MANY_REDIRECTS:
            return FailureKind::ProtocolError;
        // libcurl reports this when one of the application's own callbacks asks it to stop.
        case CURLE_ABORTED_BY_CALLBACK:
            return FailureKind::RequestCanceled;
        case CURLE_FILESIZE_EXCEEDED:
            return FailureKind::MessageLengthLimitExceeded;
        default:
            return FailureKind::UnknownError;
    }
}

}  // namespace TesselFramework::Http
