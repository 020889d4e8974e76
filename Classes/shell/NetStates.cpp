#include "NetStates.h"

NetStates* NetStates::create() {
    auto* states = new NetStates();
    states->autorelease();
    return states;
}
