/*
 * Looks up text keys and writes the results into labels. A single label is filled in Start; a list
 * is first checked for equal lengths, then walked by a coroutine. Its position, mIndex, moves on
 * after good and bad entries alike, so a bad one does not hold up the rest.
 */
#include "widgets/controls/static_labels.h"

#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "engine/debug.h"

namespace {
// The object's path in the scene, root first.
std::string HierarchyOf(engine::GameObject* go) {
  std::string path = go->name();
  for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->name() + "/" + path;
  return path;
}
}  // namespace

void StaticLabel::Start() {
  auto* label = GetComponent<uikit::UILabel>();
  if (!label) {
    engine::Debug::LogWarning("StaticLabel can not find the UILabel.");
    return;
  }
  label->set_text(LanguageUtil::Get(m_textKey));
}

void StaticLabelsScript::Start() {
  // Equal lengths let one index serve both lists; on a mismatch no label is filled.
  if (mLabels.size() != mKeys.size()) {
    engine::Debug::LogError("Error" + name());
    return;
  }
  StartCoroutine(CreateLables(this));
}

engine::Coroutine StaticLabelsScript::CreateLables(StaticLabelsScript* self) {
  while (true) {
    // Tested before any access, so two empty lists end here with mIndex still 0.
    if (self->mIndex >= static_cast<int>(self->mLabels.size())) {
      co_await engine::NextFrame();
      co_return;
    }
    uikit::UILabel* label = self->mLabels[self->mIndex].get();
    const std::string& key = self->mKeys[self->mIndex];
    if (label && !key.empty()) {
      label->set_text(LanguageUtil::Get(key));
    } else {
      engine::Debug::LogError(
          textutil::FormatWith("StaticLabelsScript error : [{0}].", HierarchyOf(self->gameObject())));
    }
    co_await engine::NextFrame();
    ++self->mIndex;
  }
}
