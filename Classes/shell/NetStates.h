#pragma once
// The connectivity holder. The game never acts on the network state (a tracking request that
// cannot be sent simply fails), so the query always answers that the network is up; the flag
// is kept for whoever sets it.
#include "engine/Ref.h"

class NetStates : public eng::Ref {
public:
    static NetStates* create();

    virtual bool getisInternetConnected() const { return true; }
    virtual void setisInternetConnected(bool connected) { isInternetConnected = connected; }

protected:
    NetStates() = default;
    bool isInternetConnected = true;
};
