/*
 * Exercises the parser for the update descriptor, a key=value text that announces a package
 * version, file name, size and optional SHA-256 checksum. One table of accepted texts checks the
 * parsed fields. A second table checks that malformed input is refused with an error naming the
 * cause. A third checks that the package name cannot lead out of its folder, and a last one checks
 * that versions compare major number first. Parse reports failure as an empty optional and writes
 * the reason into the string it is given.
 */
#include "update/updatedescriptor.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

// The checksum as the parser stores it, 64 lowercase hex characters; input written in capitals
// must come out equal to this.
constexpr const char* kSum = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

TEST(UpdateDescriptor, ReadsWhatTheServerAnnounces) {
    struct Case {
        const char* name;
        std::string text;
        int32_t major;
        int32_t minor;
        const char* path;
        int32_t size;
        std::string sha256;
    };
    // Accepted variants include keys in any order, no final newline, CR LF endings and trailing
    // empty lines. Lines without a key, unknown keys and blanks around values are also accepted.
    // Only the first '=' splits key from value, and 2147483647 is accepted as a size.
    const Case cases[] = {
        {"in the usual order",
         "vermajor=2026\nverminor=1215\npath=vuzeve_2026.1215.deb\nsize=123\n", 2026, 1215,
         "vuzeve_2026.1215.deb", 123, ""},
        {"in any order, without a last newline", "size=5\npath=p.deb\nverminor=7\nvermajor=3", 3, 7,
         "p.deb", 5, ""},
        {"written with CR LF and closed by empty lines",
         "verminor=1\r\nvermajor=1\r\npath=a b.deb\r\nsize=1\r\n\r\n\r\n", 1, 1, "a b.deb", 1, ""},
        {"with a checksum in capitals, unknown keys and lines without a key",
         std::string("# release notes follow\nvermajor=2\nchannel=stable\nverminor=0\npath=x.deb\n"
                     "size=2147483647\nsha256=") +
             "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08\n",
         2, 0, "x.deb", 2147483647, kSum},
        {"with blanks around the values", "vermajor= 4 \nverminor=\t5\npath= q.deb\nsize=9 \n", 4,
         5, "q.deb", 9, ""},
        {"with \"=\" inside a value", "vermajor=1\nverminor=2\npath=a=b.deb\nsize=3\n", 1, 2,
         "a=b.deb", 3, ""},
    };
    // ASSERT ends the test at the first text that fails to parse, because the field checks after
    // it would read an empty optional.
    for (const Case& c : cases) {
        std::string error;
        const auto d = UpdateDescriptor::Parse(c.text, &error);
        ASSERT_TRUE(d) << c.name << ": " << error;
        EXPECT_EQ(d->major, c.major) << c.name;
        EXPECT_EQ(d->minor, c.minor) << c.name;
        EXPECT_EQ(d->path, c.path) << c.name;
        EXPECT_EQ(d->size, c.size) << c.name;
        EXPECT_EQ(d->sha256, c.sha256) << c.name;
    }
}

TEST(UpdateDescriptor, RefusesABrokenOrUnsafeDescriptor) {
    const std::string good = "vermajor=2\nverminor=3\npath=p.deb\nsize=10\n";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // part of the error text
    };
    // Each reason only has to appear within the error. Empty lines are refused before or between
    // keys but allowed after the last one. Keys match case-sensitively, and a blank before '='
    // makes the key unknown. Versions must be non-negative plain decimal, size must be at least 1,
    // and both must fit in 32 bits.
    const Case cases[] = {
        {"empty file", "", "vermajor is missing"},
        {"an error page", "<html><body>Not Found</body></html>\n", "vermajor is missing"},
        {"no size", "vermajor=2\nverminor=3\npath=p.deb\n", "size is missing"},
        {"no path", "vermajor=2\nverminor=3\nsize=10\n", "path is missing"},
        {"keys in other case", "VERMAJOR=2\nverminor=3\npath=p.deb\nsize=10\n", "vermajor"},
        {"key with a blank", "vermajor =2\nverminor=3\npath=p.deb\nsize=10\n", "vermajor"},
        {"empty line first", "\n" + good, "empty line"},
        {"empty line in the middle", "vermajor=2\nverminor=3\n\npath=p.deb\nsize=10\n",
         "empty line"},
        {"CR LF empty line in the middle", "vermajor=2\r\n\r\nverminor=3\npath=p.deb\nsize=10\n",
         "empty line"},
        {"letters in a version", "vermajor=2a\nverminor=3\npath=p.deb\nsize=10\n", "vermajor"},
        {"negative version", "vermajor=-2\nverminor=3\npath=p.deb\nsize=10\n", "vermajor"},
        {"empty version", "vermajor=\nverminor=3\npath=p.deb\nsize=10\n", "vermajor"},
        {"version too large", "vermajor=2\nverminor=2147483648\npath=p.deb\nsize=10\n", "verminor"},
        {"size zero", "vermajor=2\nverminor=3\npath=p.deb\nsize=0\n", "size"},
        {"size in hex", "vermajor=2\nverminor=3\npath=p.deb\nsize=0x10\n", "size"},
        {"size over 2 GiB", "vermajor=2\nverminor=3\npath=p.deb\nsize=99999999999\n", "size"},
        {"key given twice", good + "vermajor=9\n", "twice"},
        {"short checksum", good + "sha256=abc\n", "sha256"},
        {"checksum not hex", good + "sha256=" + std::string(63, 'a') + "g\n", "sha256"},
        {"line too long", good + "note=" + std::string(300, 'x') + "\n", "too long"},
        {"whole file too long", good + std::string(20000, 'x'), "too long"},
    };
    // Refusal is checked both by the empty result and by the error text, so failing for the wrong
    // reason still fails the test.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(UpdateDescriptor::Parse(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// The package name becomes a file in "updates": nothing may lead out of that folder.
TEST(UpdateDescriptor, PathMustBeAPlainFileName) {
    // Blanks and percent signs are allowed in a name. Any slash or backslash is refused, as is
    // '..' anywhere (even inside a name), a lone '.', control characters such as tab and DEL, and
    // the empty name.
    struct Case {
        const char* path;
        bool accepted;
    };
    const Case cases[] = {
        {"vuzeve_2026.1215_amd64.deb", true},
        {"setup v2.tar.gz", true},
        {"100%.deb", true},
        {"../vuzeve.deb", false},
        {"..", false},
        {".", false},
        {"a..b.deb", false},
        {"updates/vuzeve.deb", false},
        {"/etc/passwd", false},
        {"..\\Data\\Stations.dat", false},
        {"dir\\file.deb", false},
        {"tab\there.deb", false},
        {"del\x7f.deb", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafePackageFileName(c.path), c.accepted) << c.path;
        // The same name is put through Parse as the last line, with no newline, so the descriptor
        // check and the standalone function must agree.
        const std::string text = std::string("vermajor=1\nverminor=1\nsize=1\npath=") + c.path;
        std::string error;
        const auto d = UpdateDescriptor::Parse(text, &error);
        // An empty value is trimmed away from "path=" and so is refused as well.
        EXPECT_EQ(d.has_value(), c.accepted) << c.path << ": " << error;
    }
    // The length limit is 255 characters: 255 passes and 256 is refused.
    EXPECT_FALSE(IsSafePackageFileName(std::string(256, 'a')));
    EXPECT_TRUE(IsSafePackageFileName(std::string(255, 'a')));
}

TEST(UpdateDescriptor, VersionComparisonIsMajorThenMinor) {
    struct Case {
        int32_t major, minor, ourMajor, ourMinor;
        bool newer;
    };
    // The minor number only counts when the majors are equal: 2027.101 beats 2026.1231, 2025.1231
    // loses to 2026.101, and equal versions are not newer.
    const Case cases[] = {
        {2026, 1215, 2026, 1101, true},   // same year, later day
        {2026, 1101, 2026, 1101, false},  // the same build
        {2026, 1031, 2026, 1101, false},  // an older build of the same year
        {2027, 101, 2026, 1231, true},    // next year, smaller minor
        {2025, 1231, 2026, 101, false},   // older year, greater minor: never an update
        {1, 9, 2, 0, false},              // 1.9 is not newer than 2.0
        {2, 0, 1, 9, true},
        {0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewerVersion(c.major, c.minor, c.ourMajor, c.ourMinor), c.newer)
            << c.major << "." << c.minor << " against " << c.ourMajor << "." << c.ourMinor;
        // The member IsNewerThan must give the same answer as the free function for every row.
        UpdateDescriptor d;
        d.major = c.major;
        d.minor = c.minor;
        EXPECT_EQ(d.IsNewerThan(ProgramVersion{c.ourMajor, c.ourMinor}), c.newer);
    }
}

}  // namespace
}  // namespace vuzeve
