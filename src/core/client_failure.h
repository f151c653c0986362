// A request that produced no usable reply, and the Indonesian text for it.
#pragma once

#include "api_reply.h"

#include <optional>

class ApiException;

struct ClientFailure
{
    enum class Kind
    {
        ConnectTimeout,
        SendTimeout,
        ReceiveTimeout,
        ConnectionError,
        Cancelled,
        Other,
    };

    Kind kind = Kind::Other;
    // Present when the transport received a reply it would not accept (a status above 599).
    std::optional<ApiReply> reply;
};

// The ApiException for a failure: the reply's own message when there was a reply, else the text of its kind.
ApiException mapClientError(const ClientFailure& failure);
