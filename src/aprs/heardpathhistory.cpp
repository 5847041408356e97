/*
 * Keeps up to kEntries distinct monitor headers, one for each way frames arrived. Record cuts a
 * header at '<' and to kHeaderField - 1 characters. It keys the header by its text from the first
 * "Via" on, or the whole cut header without one. It drops the header when the key's hash equals
 * the previous key's or a stored header has the same key; otherwise it writes slot m_count,
 * wrapping to 0. Path and HeardVia work the path text out again from the stored header on each
 * call. Load fills a slot directly, and Clear empties the history.
 */
#include "aprs/heardpathhistory.h"

#include "aprs/texthash.h"

namespace vuzeve {

namespace {

// Calls a function for each piece of `text` between separators, skipping empty pieces.
template <typename Fn>
void ForEachPiece(std::string_view text, std::string_view separators, Fn&& fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(separators, pos);
        if (start == std::string_view::npos) {
            return;
        }
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (!fn(text.substr(start, end - start))) {
            return;
        }
        pos = end;
    }
}

}  // namespace

std::string_view HeardPathHistory::CutHeader(std::string_view header) {
    const size_t lt = header.find('<');
    if (lt != std::string_view::npos) {
        header = header.substr(0, lt);
    }
    // This is the same cap SetHeader applies, so a cut header compares alike with a stored one.
    return header.substr(0, kHeaderField - 1);
}

std::string_view HeardPathHistory::KeyOf(std::string_view cutHeader) {
    const size_t via = cutHeader.find("Via");
    // Headers that differ only before "Via" share a key and count as the same way of arrival.
    return via == std::string_view::npos ? cutHeader : cutHeader.substr(via);
}

std::string HeardPathHistory::RawPathOf(std::string_view cutHeader) {
    std::string path;
    int word = 0;
    bool hasVia = false;
    // The first four words are skipped. A fifth word other than "Via" stops the walk, and a later
    // word starting with '<' ends the path.
    ForEachPiece(cutHeader, " ", [&](std::string_view piece) {
        ++word;
        if (word < 5) {
            return true;
        }
        if (word == 5) {
            hasVia = piece == "Via";
            return hasVia;
        }
        if (piece.front() == '<') {
            return false;
        }
        ForEachPiece(piece, ",", [&](std::string_view item) {
            if (!path.empty()) {
                path += ',';
            }
            path += item;
            return true;
        });
        return true;
    });
    return hasVia ? path : std::string();
}

std::string HeardPathHistory::HeardViaOf(std::string_view rawPath) {
    std::string heardVia = "Direct";
    ForEachPiece(rawPath, ",", [&](std::string_view item) {
        // back() is safe since ForEachPiece never passes an empty piece; the first starred item
        // ends the walk.
        if (item.back() == '*') {
            heardVia.assign(item.substr(0, item.size() - 1));
            return false;
        }
        return true;
    });
    return heardVia.substr(0, kHeardViaField - 1);
}

bool HeardPathHistory::Record(std::string_view header) {
    if (header.empty()) {
        return false;
    }
    const std::string_view cut = CutHeader(header);
    const std::string_view key = KeyOf(cut);
    // Most frames of a station come the way the previous one came: that is settled without
    // touching the stored texts (a 64-bit hash of the key stands for it).
    const uint64_t hash = HashText(key) | 1;
    if (hash == m_lastKeyHash) {
        return false;
    }
    // This is set before the stored headers are searched, so a repeat of any stored key also
    // becomes the new last key.
    m_lastKeyHash = hash;
    // Slots past the stored ones are empty, and so is their key.
    if (key.empty() && m_headers.size() < static_cast<size_t>(kEntries)) {
        return false;
    }
    for (const std::string& stored : m_headers) {
        // Cheap test first: a stored header can only match if it ends the same way.
        if (stored.size() >= key.size() &&
            std::string_view(stored).substr(stored.size() - key.size()) == key &&
            KeyOf(stored) == key) {
            return false;
        }
    }
    // Once slot kEntries - 1 has been written, the next new key overwrites slot 0; a negative
    // count also restarts at 0.
    if (m_count > kEntries - 1 || m_count < 0) {
        m_count = 0;
    }
    SetHeader(m_count, cut);
    ++m_count;
    return true;
}

std::string_view HeardPathHistory::Header(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_headers.size()) {
        return {};
    }
    return m_headers[static_cast<size_t>(i)];
}

std::string HeardPathHistory::Path(int32_t i) const {
    // An unknown index gives an empty header and so an empty path; the result keeps at most
    // kPathField - 1 characters.
    std::string path = RawPathOf(Header(i));
    const size_t star = path.find('*');
    if (star != std::string::npos) {
        path.erase(star, 1);
    }
    if (path.size() > kPathField - 1) {
        path.resize(kPathField - 1);
    }
    return path;
}

std::string HeardPathHistory::HeardVia(int32_t i) const {
    const std::string_view header = Header(i);
    // An empty or unknown slot gives an empty string, not "Direct".
    if (header.empty()) {
        return {};
    }
    return HeardViaOf(RawPathOf(header));
}

void HeardPathHistory::SetHeader(int32_t i, std::string_view header) {
    if (i < 0 || i >= kEntries) {
        return;
    }
    const auto slot = static_cast<size_t>(i);
    // An empty header never grows the vector, so the vector's size stays the number of slots
    // written with text or inside that range.
    if (header.empty() && slot >= m_headers.size()) {
        return;
    }
    if (slot >= m_headers.size()) {
        m_headers.resize(slot + 1);
    }
    m_headers[slot].assign(header.substr(0, kHeaderField - 1));
}

void HeardPathHistory::Load(int32_t i, std::string_view header) {
    // Clearing the last key makes the next Record search the stored headers instead of being
    // dropped as a repeat of an earlier frame.
    m_lastKeyHash = 0;
    SetHeader(i, header);
}

void HeardPathHistory::Clear() {
    m_headers.clear();
    m_count = 0;
    m_lastKeyHash = 0;
}

}  // namespace vuzeve
