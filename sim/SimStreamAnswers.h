#pragma once

#include "SimBroker.h"
#include "SimStreamServer.h"

/// Registers the stream server's answers to subscriptions, built from the
/// broker's books: a new record type adds its answer here.
void AddStreamAnswers(SimStreamServer& server, SimBroker& broker);
