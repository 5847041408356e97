#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "aprs/myobject.h"
#include "base/clock.h"
#include "base/profile.h"
#include "base/transmitter.h"
#include "engine/radioporttable.h"

namespace vuzeve {

// The operator's own objects, in the order they were made, kept in "MyObjects.dat" of the data
// folder and transmitted by the one-minute tick. Objects heard from others are not here: they
// are records of the station database. Owned by the document; user-interface thread only.
class ObjectList {
public:
    static constexpr int32_t kFileVersion = 121;
    static constexpr std::string_view kFileName = "MyObjects.dat";
    // The station record, the time stamp and the interval.
    static constexpr size_t kRecordSize = Station::kRecordSize + 16 + 4;

    // Reports go out through `transmitter` on every port of `ports`, from MYCALL of `profile`.
    ObjectList(Profile& profile, Clock& clock, Transmitter& transmitter,
               const RadioPortTable& ports, std::filesystem::path dataFolder);
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    // A new object at the end of the list, stamped with the local time now.
    MyObject* New();
    // Destroys an object of this list; false when it is not one.
    bool Delete(MyObject* object);
    // Destroys every object.
    void Clear();

    size_t Count() const { return m_objects.size(); }
    MyObject* At(size_t index) const { return m_objects[index].get(); }
    bool Contains(const MyObject* object) const;

    // Writes every object to MyObjects.dat (a temporary file renamed over it), also when there
    // is none. Does nothing until Load has run, so a clean-up before loading keeps the file.
    // False (with a reason in `error`) when the file could not be written; the old one stays.
    bool Save(std::string* error = nullptr);
    // Appends the objects of MyObjects.dat: header 121, then whole records (a short last one
    // is dropped); a missing file or another header adds nothing. Returns the number added.
    size_t Load();
    bool Loaded() const { return m_loaded; }

    // The one-minute tick: counts every object down and transmits those that reach 0.
    void Tick();
    // One report of the object on every radio port the engine announced; the number of
    // frames handed to the transmitter (none without a connection or with a bad symbol).
    int Transmit(const MyObject& object);
    // The report as Transmit sends it now, the time stamp converted to UTC.
    std::string ReportOf(const MyObject& object) const;

    std::filesystem::path ObjectsFile() const { return m_dataFolder / kFileName; }

private:
    Profile& m_profile;
    Clock& m_clock;
    Transmitter& m_transmitter;
    const RadioPortTable& m_ports;
    std::filesystem::path m_dataFolder;
    std::vector<std::unique_ptr<MyObject>> m_objects;
    bool m_loaded = false;
};

}  // namespace vuzeve
