#pragma once
// libsodium must be started once before any of its functions is used.
namespace pitdesk::update {
// Throws std::runtime_error when libsodium cannot start.
void InitSodium();
}  // namespace pitdesk::update
