#pragma once
// A label whose text is a key of the string table: a layout's or a prefab's
// text (a UI Text or a WorldLabel on the same object) in the chosen language,
// shown again whenever the language changes. A label that code has since
// written is left to that code (it writes it again on a language change).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "foundation/ContextConnection.h"
#include "foundation/StringTable.h"

class LocalizedText : public engine::Component {
    SS_COMPONENT(LocalizedText)
  public:
    std::string key;

    void Fields(engine::FieldVisitor& v) override;
    // Shows the key's text now (also over what code wrote).
    void Apply();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string* Target() const;
    std::string shown_;  // what this label last wrote
    ContextConnection<StringTable> watch_;
};
