#include "framework/net/http/HttpStatusName.h"

namespace TesselFramework::Http {

std::string HttpStatusName(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 101:
            return "SwitchingProtocols";
        case 102:
            return "Processing";
        case 103:
            return "EarlyHints";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 203:
            return "NonAuthoritativeInformation";
        case 204:
            return "NoContent";
        case 205:
            return "ResetContent";
        case 206:
            return "PartialContent";
        case 207:
            return "MultiStatus";
        case 208:
            return "AlreadyReported";
        case 226:
            return "IMUsed";
        case 300:
            return "MultipleChoices";
        case 301:
            return "MovedPermanently";
        case 302:
            return "Found";
        case 303:
            return "SeeOther";
        case 304:
            return "NotModified";
        case 305:
            return "UseProxy";
        case 307:
            return "TemporaryRedirect";
        case 308:
            return "PermanentRedirect";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 402:
            return "PaymentRequired";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 406:
            return "NotAcceptable";
        case 407:
            return "ProxyAuthenticationRequired";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 411:
            return "LengthRequired";
        case 412:
            return "PreconditionFailed";
        case 413:
            return "RequestEntityTooLarge";
        case 414:
            return "RequestUriTooLong";
        case 415:
            return "UnsupportedMediaType";
        case 416:
            return "RequestedRangeNotSatisfiable";
        case 417:
            return "ExpectationFailed";
        case 426:
            return "UpgradeRequired";
        case 500:
            return "InternalServerError";
        case 501:
            return "NotImplemented";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        case 505:
            return "HttpVersionNotSupported";
        default:
            return std::to_string(status);
    }
}

}  // namespace TesselFramework::Http
