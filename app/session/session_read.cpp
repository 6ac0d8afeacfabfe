#include "app/session/session_read.h"

#include <cstring>
#include <string_view>

#include "app/session/session_line.h"

// The file line by line: the first names the format, each further one is
// a record. A record that cannot be read is skipped and counted with its
// kind of damage; whatever it is, reading goes on with the next line, so
// what the file holds intact is loaded.
namespace {

struct Reader {
    SessionLoad& load;
    SessionDigit* digits;
    int32_t capacity;
    int32_t last_number = 0;   // the last digit record's number, loaded or not
    bool last_loaded = false;  // and whether it was loaded
    int32_t last_stretch = 0, last_test = 0;
};

void note(SessionLoad& load, SessionProblem problem, int32_t line) {
    ProblemCount& p = load.problems[problem];
    if (p.count++ == 0) p.first_line = line;
}

// "waehlprobe-session 1": the format and the version, perhaps more fields after it.
SessionRefusal read_first_line(std::string_view line, SessionLoad& load) {
    constexpr std::string_view BOM = "\xEF\xBB\xBF";   // an editor may have put it in
    if (line.substr(0, BOM.size()) == BOM) line.remove_prefix(BOM.size());
    if (!valid_utf8(line)) return REFUSED_NOT_UTF8;
    const std::string_view magic(SESSION_MAGIC);
    if (line.substr(0, magic.size()) != magic || line.size() <= magic.size() + 1 || line[magic.size()] != ' ')
        return REFUSED_NOT_A_SESSION;
    line.remove_prefix(magic.size() + 1);
    if (!read_number(line.substr(0, line.find(' ')), 1, INT32_MAX, &load.version)) return REFUSED_NOT_A_SESSION;
    return load.version > SESSION_FORMAT_VERSION ? REFUSED_FUTURE_VERSION : REFUSED_NONE;
}

bool read_digit(Reader& r, const Field* fields, int32_t count, int32_t line) {
    SessionDigit digit{};
    int32_t number = 0;
    const RecordRead read = read_digit_record(fields, count, &digit, &number);
    r.last_number = number;
    r.last_loaded = false;
    if (read == RECORD_TOO_MANY_EDGES) {
        note(r.load, PROBLEM_TOO_MANY_EDGES, line);
        return true;
    }
    // A session keeps its tests and stretches in order.
    if (read != RECORD_READ || digit.test < r.last_test || digit.stretch < r.last_stretch) return false;
    if (r.load.digits >= r.capacity) {
        note(r.load, PROBLEM_TOO_MANY_DIGITS, line);
        return true;
    }
    r.digits[r.load.digits++] = digit;
    r.last_loaded = true;
    r.last_test = digit.test;
    r.last_stretch = digit.stretch;
    if (digit.test > r.load.tests) r.load.tests = digit.test;
    r.load.pending_mark = MARK_NONE;
    return true;
}

// A contact back at rest after its digit was written: it belongs to the digit just before.
bool read_return(Reader& r, const Field* fields, int32_t count) {
    const Field* digit = find_field(fields, count, "digit");
    const Field* contact = find_field(fields, count, "contact");
    const Field* at = find_field(fields, count, "at");
    int32_t number = 0, bits = 0, ms = 0;
    if (!digit || !contact || !at || !read_number(digit->value, 1, SESSION_MAX_LINES, &number) ||
        !read_contacts(contact->value, &bits) || (bits != RETURN_NSA && bits != RETURN_NSR) ||
        !read_number(at->value, -SESSION_MAX_MS, SESSION_MAX_MS, &ms) || number != r.last_number)
        return false;
    if (!r.last_loaded) return true;   // its digit was left out, and said so
    SeriesDigit& d = r.digits[r.load.digits - 1].digit;
    if (bits == RETURN_NSA) d.nsa_back_ms = ms;
    else d.nsr_back_ms = ms;
    d.returns_late |= bits;
    return true;
}

bool read_test(Reader& r, const Field* fields, int32_t count) {
    const Field* number = find_field(fields, count, "number");
    const Field* port = find_field(fields, count, "port");
    int32_t test = 0;
    if (!number || !read_number(number->value, 1, SESSION_MAX_TESTS, &test) || test < r.load.tests) return false;
    char name[SESSION_PORT_BYTES] = {};
    if (port && !read_port(port->value, name, sizeof name)) return false;
    std::memcpy(r.load.port, name, sizeof name);
    r.load.tests = test;
    if (r.load.digits > 0) r.load.pending_mark = MARK_NEW_TEST;
    return true;
}

// Record words are lower-case words with dashes: a later version's new
// records are skipped, garbage is damage.
bool plain_word(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
    return true;
}

bool read_record(Reader& r, std::string_view text, int32_t line) {
    std::string_view word;
    Field fields[MAX_FIELDS];
    int32_t count = 0;
    if (!split_record(text, &word, fields, &count)) return false;
    if (word == RECORD_DIGIT) return read_digit(r, fields, count, line);
    if (word == RECORD_RETURN) return read_return(r, fields, count);
    if (word == RECORD_TEST) return read_test(r, fields, count);
    if (word == RECORD_MARK) {
        if (r.load.digits > 0 && r.load.pending_mark != MARK_NEW_TEST) r.load.pending_mark = MARK_ADJUSTED;
        return true;
    }
    if (word == RECORD_END) {
        r.load.ended = 1;
        return true;
    }
    if (word == RECORD_SESSION) {
        const Field* started = find_field(fields, count, "started");
        return !started || started->value.empty() || read_date(started->value, &r.load.started);
    }
    return plain_word(word);
}

}  // namespace

SessionLoad read_session(const char* bytes, size_t size, SessionDigit* digits, int32_t capacity) {
    SessionLoad load{};
    load.started = -1;
    if (size > SESSION_MAX_BYTES) {
        load.refusal = REFUSED_TOO_LARGE;
        return load;
    }
    Reader reader{load, digits, capacity};
    const std::string_view all(bytes, size);
    size_t start = 0;
    for (int32_t line = 1; start < all.size(); ++line) {
        const size_t end = all.find('\n', start);
        std::string_view text = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? all.size() : end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (line == 1) {
            load.refusal = read_first_line(text, load);
            if (load.refusal != REFUSED_NONE) return load;
            continue;
        }
        if (line > SESSION_MAX_LINES) {
            note(load, PROBLEM_TOO_MANY_LINES, line);
            break;
        }
        if (end == std::string_view::npos) note(load, PROBLEM_CUT_OFF, line);
        else if (text.size() > SESSION_MAX_LINE_BYTES) note(load, PROBLEM_DAMAGED, line);
        else if (!valid_utf8(text)) note(load, PROBLEM_NOT_UTF8, line);
        else if (!text.empty() && !read_record(reader, text, line)) note(load, PROBLEM_DAMAGED, line);
    }
    if (size == 0) load.refusal = REFUSED_NOT_A_SESSION;
    return load;
}

bool session_has_problems(const SessionLoad& load) {
    for (const ProblemCount& p : load.problems)
        if (p.count > 0) return true;
    return false;
}
