#pragma once
// Field reflection. Each component lists its fields once:
//
//   void Fields(engine::FieldVisitor& v) override {
//       v("timeToProcess", timeToProcess);
//       v("itemInput", itemInput);          // vector of enums, by name or number
//       v("locationMoney", locationMoney);  // a component pointer: a path, resolved after load
//   }
//
// The same list reads scene data, writes state dumps and feeds inspectors.
// Reading leaves a field alone when its key is absent, reports a key that no
// field claims, and reports a value of the wrong type with the field's path.
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Object;
class Component;
class Transform;
using Json = nlohmann::ordered_json;

// Names of an enumeration's values, for data files. Specialise with SS_ENUM_NAMES.
struct EnumName {
    int value;
    const char* name;
};
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

#define SS_ENUM_NAMES(E, ...)                                       \
    template <>                                                     \
    struct engine::EnumNames<E> {                                   \
        static constexpr bool defined = true;                       \
        static constexpr engine::EnumName values[] = {__VA_ARGS__}; \
    };

template <class E>
const char* EnumToName(E e) {
    if constexpr (EnumNames<E>::defined) {
        for (const EnumName& n : EnumNames<E>::values)
            if (n.value == static_cast<int>(e)) return n.name;
    }
    return nullptr;
}
// False when `name` is neither a value's name nor a decimal integer. A number
// is accepted even when no value has it, and carried unchanged.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
    if constexpr (EnumNames<E>::defined) {
        for (const EnumName& n : EnumNames<E>::values)
            if (name == n.name) {
                out = static_cast<E>(n.value);
                return true;
            }
    }
    if (name.empty()) return false;
    size_t i = name[0] == '-' ? 1 : 0;
    if (i == name.size()) return false;
    long long v = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        v = v * 10 + (name[i] - '0');
        if (v > 0x7fffffffLL + 1) return false;
    }
    if (name[0] == '-') v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<E>(static_cast<int>(v));
    return true;
}

// What a read collects: errors with their place, and references to resolve once
// every object exists.
class FieldContext {
  public:
    struct Error {
        std::string where;
        std::string message;
    };
    using Resolver = Function<bool(Object* target, std::string& error), 40>;
    struct Reference {
        std::string path;
        Object* from = nullptr;  // relative paths start here
        std::string where;
        Resolver resolve;
    };

    std::string file;
    std::string objectPath;
    Object* self = nullptr;
    std::vector<Error> errors;
    std::vector<Reference> references;

    void AddError(const std::string& where, std::string message) {
        errors.push_back({where, std::move(message)});
    }
    // "file: object 'A/B', Type.field: message" for each error, one per line.
    std::string Describe() const;
};

class FieldVisitor {
  public:
    enum class Mode { Read, Write };
    // Read from `node`; errors and references go to `ctx`.
    FieldVisitor(const Json& node, FieldContext& ctx, std::string where)
        : mode_(Mode::Read), in_(&node), ctx_(&ctx), where_(std::move(where)) {}
    // Write into `node`.
    explicit FieldVisitor(Json& node) : mode_(Mode::Write), out_(&node) {}

    Mode mode() const { return mode_; }
    bool reading() const { return mode_ == Mode::Read; }

    // What a field read gave, for a range check on it: a value a data file
    // gave outside its range is an error naming the file and the field,
    //   v.Required("price", price).AtLeast(1);
    //   v("timeToProcess", timeToProcess).Above(0.0f);
    // A field that was absent, failed to read or was written is not checked.
    // Lists are checked element by element.
    template <class T>
    class Checked {
      public:
        Checked(FieldVisitor* v, const char* name, const T* value) : v_(v), name_(name), value_(value) {}
        template <class B>
        Checked& AtLeast(B least) {
            if (value_)
                v_->CheckEach(
                    name_, *value_, [least](const auto& x) { return !(x < least); }, "at least", least);
            return *this;
        }
        template <class B>
        Checked& Above(B bound) {
            if (value_)
                v_->CheckEach(
                    name_, *value_, [bound](const auto& x) { return bound < x; }, "above", bound);
            return *this;
        }

      private:
        FieldVisitor* v_;
        const char* name_;
        const T* value_;  // null when there is nothing to check
    };

    template <class T>
    Checked<T> operator()(const char* name, T& value) {
        if (mode_ == Mode::Write) {
            Json j;
            Write(j, value);
            (*out_)[name] = std::move(j);
            return {this, name, nullptr};
        }
        claimed_.push_back(name);
        if (!in_->is_object()) return {this, name, nullptr};
        auto it = in_->find(name);
        if (it == in_->end()) return {this, name, nullptr};
        const std::string saved = where_;
        where_ = where_.empty() ? std::string(name) : where_ + "." + name;
        const size_t errorsBefore = ctx_->errors.size();
        Read(*it, value);
        where_ = saved;
        return {this, name, ctx_->errors.size() == errorsBefore ? &value : nullptr};
    }

    // As operator(), but a read reports the field when its key is absent.
    template <class T>
    Checked<T> Required(const char* name, T& value) {
        if (mode_ == Mode::Read && in_->is_object() && !in_->contains(name)) {
            claimed_.push_back(name);
            ctx_->AddError(where_.empty() ? std::string(name) : where_ + "." + name,
                           "required field missing");
            return {this, name, nullptr};
        }
        return (*this)(name, value);
    }

    // After a read: every key of the node that no field claimed is an error.
    void ReportUnclaimed();

  private:
    template <class T>
    static constexpr bool kIsRecord = requires(T& t, FieldVisitor& v) {
        t.Fields(v);
    };

    void Fail(std::string message) { ctx_->AddError(where_, std::move(message)); }

    template <class T, class Ok, class B>
    void CheckEach(const char* name, const T& value, const Ok& ok, const char* relation, const B& bound) {
        const std::string field = where_.empty() ? std::string(name) : where_ + "." + name;
        auto check = [&](const auto& x, const std::string& at) {
            if (ok(x)) return;
            std::ostringstream text;
            text << "must be " << relation << " " << bound << " (is " << x << ")";
            ctx_->AddError(at, text.str());
        };
        if constexpr (requires {
                          value.size();
                          value[0];
                      }) {
            for (size_t i = 0; i < value.size(); ++i) check(value[i], field + "[" + std::to_string(i) + "]");
        } else {
            check(value, field);
        }
    }
    void DeferReference(const Json& j, FieldContext::Resolver resolver);
    static std::string PathOf(const Object* o);

    // --- reading
    void Read(const Json& j, bool& v);
    void Read(const Json& j, int& v);
    void Read(const Json& j, int64_t& v);
    void Read(const Json& j, float& v);
    void Read(const Json& j, double& v);
    void Read(const Json& j, std::string& v);
    void Read(const Json& j, Vector2& v);
    void Read(const Json& j, Vector3& v);
    void Read(const Json& j, Vector4& v);
    void Read(const Json& j, Quaternion& v);  // Euler degrees [x, y, z]
    void Read(const Json& j, Color& v);       // [r, g, b(, a)] or "#rrggbb(aa)"
    void Read(const Json& j, Object*& v);
    void Read(const Json& j, Transform*& v);

    template <class E>
    requires std::is_enum_v<E>
    void Read(const Json& j, E& v) {
        if (j.is_number_integer()) {
            // Read as signed, 18446744073709551615 would be -1.
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
                return Fail("enumeration value out of range");
            const auto n = j.get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) return Fail("enumeration value out of range");
            v = static_cast<E>(static_cast<int>(n));
        } else if (j.is_string()) {
            if (!EnumFromName(j.get_ref<const std::string&>(), v))
                Fail("unknown value \"" + j.get<std::string>() + "\"");
        } else {
            Fail("expected a value name or a number");
        }
    }

    template <class T>
    requires std::is_base_of_v<Component, T>
    void Read(const Json& j, T*& v) {
        v = nullptr;
        DeferReference(j, [&v](Object* target, std::string& error) {
            v = target ? target->template GetComponent<T>() : nullptr;
            if (target && !v) error = std::string("has no ") + T::kTypeName;
            return v != nullptr || !target;
        });
    }

    template <class T>
    void Read(const Json& j, std::vector<T>& v) {
        if (!j.is_array()) return Fail("expected a list");
        v.clear();
        v.resize(j.size());
        const std::string saved = where_;
        for (size_t i = 0; i < j.size(); ++i) {
            where_ = saved + "[" + std::to_string(i) + "]";
            ReadElement(j[i], v, i);
        }
        where_ = saved;
    }
    template <class T>
    void ReadElement(const Json& j, std::vector<T>& v, size_t i) {
        if constexpr (std::is_pointer_v<T>) {
            using P = std::remove_pointer_t<T>;
            v[i] = nullptr;
            std::vector<T>* vec = &v;
            DeferReference(j, [vec, i](Object* target, std::string& error) {
                if (!target) return true;
                if constexpr (std::is_same_v<P, Object>) {
                    (*vec)[i] = target;
                } else if constexpr (std::is_same_v<P, Transform>) {
                    (*vec)[i] = &target->transform;
                } else {
                    (*vec)[i] = target->template GetComponent<P>();
                    if (!(*vec)[i]) error = std::string("has no ") + P::kTypeName;
                }
                return (*vec)[i] != nullptr;
            });
        } else if constexpr (std::is_same_v<T, bool>) {
            bool b = false;
            Read(j, b);
            v[i] = b;
        } else {
            Read(j, v[i]);
        }
    }

    template <class T, size_t N>
    void Read(const Json& j, std::array<T, N>& v) {
        if (!j.is_array() || j.size() != N) return Fail("expected a list of " + std::to_string(N));
        const std::string saved = where_;
        for (size_t i = 0; i < N; ++i) {
            where_ = saved + "[" + std::to_string(i) + "]";
            Read(j[i], v[i]);
        }
        where_ = saved;
    }

    template <class T>
    requires kIsRecord<T>
    void Read(const Json& j, T& record) {
        if (!j.is_object()) return Fail("expected an object");
        FieldVisitor inner(j, *ctx_, where_);
        record.Fields(inner);
        inner.ReportUnclaimed();
    }

    // --- writing
    static void Write(Json& j, bool v) { j = v; }
    static void Write(Json& j, int v) { j = v; }
    static void Write(Json& j, int64_t v) { j = v; }
    static void Write(Json& j, float v) { j = v; }
    static void Write(Json& j, double v) { j = v; }
    static void Write(Json& j, const std::string& v) { j = v; }
    static void Write(Json& j, const Vector2& v) { j = Json::array({v.x, v.y}); }
    static void Write(Json& j, const Vector3& v) { j = Json::array({v.x, v.y, v.z}); }
    static void Write(Json& j, const Vector4& v) { j = Json::array({v.x, v.y, v.z, v.w}); }
    static void Write(Json& j, const Quaternion& v);
    static void Write(Json& j, const Color& v) { j = Json::array({v.r, v.g, v.b, v.a}); }
    static void Write(Json& j, Object* v);
    static void Write(Json& j, Transform* v);
    template <class E>
    requires std::is_enum_v<E>
    static void Write(Json& j, E v) {
        if (const char* n = EnumToName(v))
            j = n;
        else
            j = static_cast<int>(v);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void Write(Json& j, T* v) {
        if (v)
            j = PathOf(v->gameObject());
        else
            j = nullptr;
    }
    template <class T>
    static void Write(Json& j, std::vector<T>& v) {
        j = Json::array();
        for (auto&& e : v) {
            Json x;
            if constexpr (std::is_same_v<T, bool>)
                Write(x, static_cast<bool>(e));
            else
                Write(x, e);
            j.push_back(std::move(x));
        }
    }
    template <class T, size_t N>
    static void Write(Json& j, std::array<T, N>& v) {
        j = Json::array();
        for (auto& e : v) {
            Json x;
            Write(x, e);
            j.push_back(std::move(x));
        }
    }
    template <class T>
    requires kIsRecord<T>
    static void Write(Json& j, T& record) {
        j = Json::object();
        FieldVisitor inner(j);
        record.Fields(inner);
    }

    Mode mode_;
    const Json* in_ = nullptr;
    Json* out_ = nullptr;
    FieldContext* ctx_ = nullptr;
    std::string where_;
    std::vector<const char*> claimed_;
};

}  // namespace engine
