#pragma once

#include "club.h"
#include "seed.h"

namespace standin {

// Adds the demo club's staff, packages, payment methods, members and enquiries, subscriptions in
// every state, ledgers, attendance and fitness records, made from a fixed seed around today.
void fillDemoClub(Club &club, const DemoAccount &demo, std::int64_t now);

}  // namespace standin
