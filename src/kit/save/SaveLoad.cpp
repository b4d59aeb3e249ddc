/*
 * Reads and writes one text in the device store under the object's key.
 */
#include "kit/save/SaveLoad.h"

#include "platform/store/DeviceStore.h"

namespace pebblekit {

void SaveLoad::LoadLocal() { DataLoadedLocalEvent.Raise(store_.GetString(key_)); }

void SaveLoad::Save(const std::string& data, bool) { store_.SetString(key_, data); }

} // namespace pebblekit
