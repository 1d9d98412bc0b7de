// Asking the system for huge pages under the entry store, before the model
// first writes it.
#pragma once

// Advises the system to back the entry store with huge pages. Where the
// system has none to give (transparent huge pages off, another system) the
// store keeps ordinary pages and everything works as before, only slower.
void AdviseStorePages();
