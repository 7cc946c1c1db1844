/*
 * Starts libsodium; sodium_init returns 1, not an error, when already started.
 */
#include "update/sodium_init.h"

#include <sodium.h>

#include <stdexcept>

namespace pitdesk::update {

void InitSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be started");
}

}  // namespace pitdesk::update
