/*
 * Holds a fixed set of texts and hands each one to a field visitor under its wire name. One list
 * in Fields serves both reading and writing, so the two directions cannot drift apart. Question
 * and answer belong together only through the number in their names.
 */
#pragma once
// FAQData: the FAQ screen's twenty question and answer pairs and its two closing texts, from the
// title-data key "FAQ". Plain data; read and written through RemoteConfigRecord, member names exactly as
// the fields are named (Question1, Answer1, ... Question20, Answer20, LastText, Greetings).
#include <string>

#include "platform/engine/RefField.h"

// Nothing here checks that a question has its answer, so either text of a pair can be empty. A
// further pair needs two members here and two lines in Fields; a member without its line there
// would stay empty after a read and be absent from what is written.
struct FAQData {
    std::string Question1;
    std::string Answer1;
    std::string Question2;
    std::string Answer2;
    std::string Question3;
    std::string Answer3;
    std::string Question4;
    std::string Answer4;
    std::string Question5;
    std::string Answer5;
    std::string Question6;
    std::string Answer6;
    std::string Question7;
    std::string Answer7;
    std::string Question8;
    std::string Answer8;
    std::string Question9;
    std::string Answer9;
    std::string Question10;
    std::string Answer10;
    std::string Question11;
    std::string Answer11;
    std::string Question12;
    std::string Answer12;
    std::string Question13;
    std::string Answer13;
    std::string Question14;
    std::string Answer14;
    std::string Question15;
    std::string Answer15;
    std::string Question16;
    std::string Answer16;
    std::string Question17;
    std::string Answer17;
    std::string Question18;
    std::string Answer18;
    std::string Question19;
    std::string Answer19;
    std::string Question20;
    std::string Answer20;
    std::string LastText;
    std::string Greetings;

    // The wire name is a literal separate from the member, so the compiler does not notice a
    // mismatch: "Answer7" given with Answer8 would still build and put the text under the wrong
    // question. Renaming a member leaves the format alone, while changing a literal changes it.
    void Fields(engine::FieldVisitor& v) {
        v.Field("Question1", Question1);
        v.Field("Answer1", Answer1);
        v.Field("Question2", Question2);
        v.Field("Answer2", Answer2);
        v.Field("Question3", Question3);
        v.Field("Answer3", Answer3);
        v.Field("Question4", Question4);
        v.Field("Answer4", Answer4);
        v.Field("Question5", Question5);
        v.Field("Answer5", Answer5);
        v.Field("Question6", Question6);
        v.Field("Answer6", Answer6);
        v.Field("Question7", Question7);
        v.Field("Answer7", Answer7);
        v.Field("Question8", Question8);
        v.Field("Answer8", Answer8);
        v.Field("Question9", Question9);
        v.Field("Answer9", Answer9);
        v.Field("Question10", Question10);
        v.Field("Answer10", Answer10);
        v.Field("Question11", Question11);
        v.Field("Answer11", Answer11);
        v.Field("Question12", Question12);
        v.Field("Answer12", Answer12);
        v.Field("Question13", Question13);
        v.Field("Answer13", Answer13);
        v.Field("Question14", Question14);
        v.Field("Answer14", Answer14);
        v.Field("Question15", Question15);
        v.Field("Answer15", Answer15);
        v.Field("Question16", Question16);
        v.Field("Answer16", Answer16);
        v.Field("Question17", Question17);
        v.Field("Answer17", Answer17);
        v.Field("Question18", Question18);
        v.Field("Answer18", Answer18);
        v.Field("Question19", Question19);
        v.Field("Answer19", Answer19);
        v.Field("Question20", Question20);
        v.Field("Answer20", Answer20);
        // The closing texts carry no number, so they stand outside the pairs.
        v.Field("LastText", LastText);
        v.Field("Greetings", Greetings);
    }
};
