#pragma once

#include <string>

namespace vuzeve {

// The program's version comes from its build date: major = year, minor = month × 100 + day
// ("Dec 23 2003" gives 2003.1223).
struct ProgramVersion {
    int major = 0;
    int minor = 0;

    // From the compiler's date text ("Mmm dd yyyy"); an unreadable text gives 0.0.
    static ProgramVersion FromBuildDate(const char* dateText);
    // The version of this build.
    static ProgramVersion Current();
    // The date the version stands for, as "ddMMMyyyy" ("23Dec2003").
    std::string DateText() const;
};

}  // namespace vuzeve
