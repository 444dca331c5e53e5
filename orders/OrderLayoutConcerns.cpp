/*
 * Gathers the engine's concern references and the display's number locale into one struct for
 * order layouts.
 */
#include "orders/OrderLayoutConcerns.h"

#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"

OrderLayoutConcerns OrderLayoutConcerns::Of(TIKOProClass& engine)
{
    return {engine.GetSubscriptions(), engine.GetMarket(), engine.GetReference(), engine.GetAccounts(),
            engine.GetDisplay().GetNumberLocale()};
}
