#pragma once

#include <vector>

#include "settings/AppConfig.h"
#include "ui/core/StepSequence.h"

class TIKOProClass;

/// What the program loads after every successful login, in this order, as
/// steps for the login dialog's worker: the account list, the stream server
/// (the configured one, or the trading server's choice when the setting is
/// "Auto" or empty), the sectors, then the stock, broker, ETF and one-day
/// stock lists. Each step hands the sequence's stop flag to its transfer, so
/// a cancelled login ends the one in flight at once. The steps write only
/// into the engine's concerns (each behind its own lock) and report nothing:
/// a list that fails to load stays as it was. `engine` outlives the run;
/// `settings` is copied.
std::vector<WorkStep> AfterLoginSteps(TIKOProClass& engine, const AppConfig::Values& settings);
