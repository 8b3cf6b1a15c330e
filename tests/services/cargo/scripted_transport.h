// ScriptedTransport: keeps the request it was handed and answers with a prepared response.
#pragma once

#include "platform/soap/client.h"

class ScriptedTransport : public soap::Transport {
  public:
    soap::Request request;
    QByteArray response;
    QByteArray send(const soap::Request& r) override {
        request = r;
        return response;
    }
};
