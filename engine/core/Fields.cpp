/*
 * Converts JSON values to typed fields, and rotations and references back to JSON, for
 * FieldVisitor. Scalar and vector reads check the JSON before they assign, so a mismatch adds an
 * error to the shared FieldContext and leaves the old value. References take two steps: the read
 * nulls the pointer and queues a resolver, and the pointer is set only when that resolver runs
 * with its target.
 */
#include "engine/core/Fields.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Object.h"

namespace engine {

namespace {
// Converting a double beyond the float range is undefined, not infinity.
bool FitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
// A whole number above INT64_MAX would read back as a negative one.
bool TooBigForInt64(const Json& j) {
    // The unsigned test must come first: -1 read as uint64_t would be 18446744073709551615 and
    // wrongly count as too big.
    return j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
}
}  // namespace

std::string FieldContext::Describe() const {
    std::string out;
    for (const Error& e : errors) {
        std::string line = file;
        if (!e.where.empty()) line += (line.empty() ? "" : ": ") + e.where;
        line += (line.empty() ? "" : ": ") + e.message;
        out += line + "\n";
    }
    return out;
}

void FieldVisitor::ReportUnclaimed() {
    // In write mode in_ is null, so the mode is tested before it is used. Keys are compared with
    // claimed_, which operator() and Required() fill, so a call before the fields are visited
    // would report valid keys as unknown.
    if (mode_ != Mode::Read || !in_->is_object()) return;
    for (auto it = in_->begin(); it != in_->end(); ++it) {
        bool known = false;
        for (const char* c : claimed_)
            if (it.key() == c) {
                known = true;
                break;
            }
        if (!known) ctx_->AddError(where_.empty() ? it.key() : where_ + "." + it.key(), "unknown field");
    }
}

std::string FieldVisitor::PathOf(const Object* o) {
    return o ? o->transform.Path() : std::string();
}

void FieldVisitor::DeferReference(const Json& j, FieldContext::Resolver resolver) {
    // A JSON null queues nothing, so the pointer keeps the null its caller has just stored.
    if (j.is_null()) return;
    if (!j.is_string()) return Fail("expected an object path");
    // The place is copied because operator() restores where_ once the read returns, while the
    // resolver can report an error long after.
    ctx_->references.push_back({j.get<std::string>(), ctx_->self, where_, std::move(resolver)});
}

void FieldVisitor::Read(const Json& j, bool& v) {
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1))
        v = j.get<int64_t>() == 1;
    else
        Fail("expected true or false");
}

void FieldVisitor::Read(const Json& j, int& v) {
    if (!j.is_number_integer()) return Fail("expected a whole number");
    if (TooBigForInt64(j)) return Fail("number out of range");
    const auto n = j.get<int64_t>();
    // The value is narrowed only after this test: 4294967296 would otherwise become 0.
    if (n < INT32_MIN || n > INT32_MAX) return Fail("number out of range");
    v = static_cast<int>(n);
}

void FieldVisitor::Read(const Json& j, int64_t& v) {
    if (!j.is_number_integer()) return Fail("expected a whole number");
    if (TooBigForInt64(j)) return Fail("number out of range");
    v = j.get<int64_t>();
}

void FieldVisitor::Read(const Json& j, float& v) {
    if (!j.is_number()) return Fail("expected a number");
    const double d = j.get<double>();
    if (!std::isfinite(d)) return Fail("expected a finite number");
    // A finite double can still be too large: 1e39 passes the test above but exceeds the largest
    // float, about 3.4e38.
    if (!FitsFloat(d)) return Fail("number out of range");
    v = static_cast<float>(d);
}

void FieldVisitor::Read(const Json& j, double& v) {
    if (!j.is_number()) return Fail("expected a number");
    v = j.get<double>();
}

void FieldVisitor::Read(const Json& j, std::string& v) {
    if (!j.is_string()) return Fail("expected a text");
    v = j.get<std::string>();
}

namespace {
bool ReadFloats(const Json& j, float* out, size_t min, size_t max) {
    // The size limit keeps the loop inside the caller's buffer. On failure some elements may
    // already be written, so callers read into a local array and copy it only on success. Elements
    // past a shorter list keep what the caller put there.
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !FitsFloat(j[i].get<double>())) return false;
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldVisitor::Read(const Json& j, Vector2& v) {
    float f[2];
    if (!ReadFloats(j, f, 2, 2)) return Fail("expected [x, y]");
    v = {f[0], f[1]};
}

void FieldVisitor::Read(const Json& j, Vector3& v) {
    float f[3];
    if (!ReadFloats(j, f, 3, 3)) return Fail("expected [x, y, z]");
    v = {f[0], f[1], f[2]};
}

void FieldVisitor::Read(const Json& j, Vector4& v) {
    float f[4];
    if (!ReadFloats(j, f, 4, 4)) return Fail("expected [x, y, z, w]");
    v = {f[0], f[1], f[2], f[3]};
}

void FieldVisitor::Read(const Json& j, Quaternion& v) {
    float f[3];
    if (!ReadFloats(j, f, 3, 3)) return Fail("expected Euler angles [x, y, z] in degrees");
    v = math::Euler({f[0], f[1], f[2]});
}

void FieldVisitor::Read(const Json& j, Color& v) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The length must be exactly 7 or 9, which also guarantees that both digits of each pair
        // exist.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // "#ff8000" has size 7, so i runs from 0 to 2 and reads ff, 80 and 00 as 1, about
            // 0.502 and 0. Alpha stays at its initial 1; a size of 9 adds a fourth pass that
            // replaces it.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                const int hi = Hex(s[1 + i * 2]), lo = Hex(s[2 + i * 2]);
                if (hi < 0 || lo < 0) ok = false;
                c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return;
            }
        }
        return Fail("expected a colour \"#rrggbb\" or [r, g, b, a]");
    }
    // Alpha starts at 1 because a list of three numbers leaves f[3] untouched.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4)) return Fail("expected a colour \"#rrggbb\" or [r, g, b, a]");
    v = {f[0], f[1], f[2], f[3]};
}

void FieldVisitor::Read(const Json& j, Object*& v) {
    v = nullptr;
    // The resolver holds a reference to the field itself, so the field must stay at the same
    // address until references are resolved. It returns true even for a null target, which leaves
    // the field null without a failure from here.
    DeferReference(j, [&v](Object* target, std::string&) {
        v = target;
        return true;
    });
}

void FieldVisitor::Read(const Json& j, Transform*& v) {
    v = nullptr;
    DeferReference(j, [&v](Object* target, std::string&) {
        v = target ? &target->transform : nullptr;
        return true;
    });
}

void FieldVisitor::Write(Json& j, const Quaternion& v) {
    const Vector3 e = math::ToEuler(v);
    j = Json::array({e.x, e.y, e.z});
}
void FieldVisitor::Write(Json& j, Object* v) {
    if (v)
        j = PathOf(v);
    else
        j = nullptr;
}
void FieldVisitor::Write(Json& j, Transform* v) {
    if (v)
        j = PathOf(v->gameObject());
    else
        j = nullptr;
}

}  // namespace engine
