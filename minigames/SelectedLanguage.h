#pragma once
// QX::WordFun::SelectedLanguage: which words a word-fun book says and shows. Stored as its integer in
// preferences, so the values are fixed.
namespace QX::WordFun {

enum class SelectedLanguage { All = 0, English = 1, Arabic = 2 };

}  // namespace QX::WordFun
