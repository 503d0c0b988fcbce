// The bytes of a MIDI input become messages as a receiving instrument reads them.
#include "remote/midi_stream_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kantiro;

namespace {

// Each message as hex bytes: "90 3C 64", "F8", "F0 7F 7F 01 01 00 00 05 0A F7".
std::vector<std::string> Messages(const std::vector<uint8_t>& bytes)
{
    // A fresh parser per call, so running status and partial messages never carry from one case
    // into the next.
    TMidiStreamParser parser;
    std::vector<std::string> texts;
    TMidiMessage message;
    int64_t time = 0;
    for (uint8_t byte : bytes) {
        // Put returns true only when the byte completes a message, which it writes into message;
        // all other bytes are skipped.
        if (!parser.Put(byte, ++time, message))
            continue;
        char text[64];
        // System-exclusive messages are printed from the parser's buffer, whose expected texts
        // include the F0 start and the F7 end.
        if (message.Status == 0xF0) {
            std::string sysEx;
            for (size_t i = 0; i < message.SysExLength; ++i) {
                std::snprintf(text, sizeof text, "%s%02X", i ? " " : "", message.SysEx[i]);
                sysEx += text;
            }
            texts.push_back(sysEx);
            continue;
        }
        // Real-time bytes and F6 print alone; F1, F3, program change and channel pressure print
        // one data byte; all else prints two. So "F2 10 01" gets three bytes, and "C1 05" gets two
        // because Kind() is compared with C0.
        const int length = message.Status >= 0xF8 || message.Status == 0xF6 ? 1
                           : message.Status == 0xF1 || message.Status == 0xF3 || message.Kind() == 0xC0 || message.Kind() == 0xD0
                               ? 2
                               : 3;
        std::snprintf(text, sizeof text, "%02X", message.Status);
        std::string out = text;
        if (length > 1) {
            std::snprintf(text, sizeof text, " %02X", message.Data1);
            out += text;
        }
        if (length > 2) {
            std::snprintf(text, sizeof text, " %02X", message.Data2);
            out += text;
        }
        // Only non-system-exclusive messages reach this check, since the branch above continues
        // before it.
        EXPECT_EQ(message.TimeUs, time) << "stamped with its last byte";
        texts.push_back(out);
    }
    return texts;
}

TEST(MidiStreamParser, BytesBecomeTheMessagesAnInstrumentWouldRead)
{
    const struct {
        const char* What;
        std::vector<uint8_t> Bytes;
        std::vector<std::string> Expected;
    } cases[] = {
        {"channel messages", {0x90, 0x3C, 0x64, 0xB0, 0x40, 0x7F, 0xC1, 0x05}, {"90 3C 64", "B0 40 7F", "C1 05"}},
        {"running status", {0x90, 0x3C, 0x64, 0x3E, 0x00, 0xC0, 0x05, 0x06}, {"90 3C 64", "90 3E 00", "C0 05", "C0 06"}},
        {"real time inside a message keeps it whole", {0x90, 0xF8, 0x3C, 0xFE, 0x64}, {"F8", "FE", "90 3C 64"}},
        {"real time keeps running status", {0xB0, 0x40, 0x7F, 0xF8, 0x40, 0x00}, {"B0 40 7F", "F8", "B0 40 00"}},
        {"a message cut short by the next status is dropped", {0x90, 0x3C, 0xB0, 0x40, 0x7F}, {"B0 40 7F"}},
        {"data without any status is dropped", {0x3C, 0x64, 0xFA}, {"FA"}},
        {"system common ends running status", {0x90, 0x3C, 0x64, 0xF1, 0x21, 0x3D, 0x40}, {"90 3C 64", "F1 21"}},
        {"song position pointer", {0xF2, 0x10, 0x01, 0xFB}, {"F2 10 01", "FB"}},
        {"undefined system common bytes are ignored", {0xF4, 0x10, 0xF5, 0xC0, 0x01}, {"C0 01"}},
        {"time code full frame, clocks inside",
         {0xF0, 0x7F, 0xF8, 0x7F, 0x01, 0x01, 0x20, 0x00, 0xF8, 0x05, 0x0A, 0xF7},
         {"F8", "F8", "F0 7F 7F 01 01 20 00 05 0A F7"}},
        {"a system-exclusive message cut by a status byte is dropped", {0xF0, 0x7F, 0x7F, 0x90, 0x3C, 0x64}, {"90 3C 64"}},
        {"a long system-exclusive message is dropped whole",
         {0xF0, 0x43, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0xF7, 0xFC},
         {"FC"}},
        {"an end without a start is ignored", {0xF7, 0x3C, 0xC0, 0x01}, {"C0 01"}},
        {"nothing continues a system-exclusive message's data", {0xF0, 0x01, 0xF7, 0x3C, 0x64}, {"F0 01 F7"}},
    };
    // Each case lists the printed messages in the order Put completed them. Real-time bytes inside
    // a message therefore come before that message.
    for (const auto& c : cases)
        EXPECT_EQ(Messages(c.Bytes), c.Expected) << c.What;
}

TEST(MidiStreamParser, AnAbortedSystemExclusiveMessageIsNotCompletedByALaterEnd)
{
    TMidiStreamParser parser;
    TMidiMessage message;
    // Put reports nothing for the start of a system-exclusive message because it is not yet
    // complete.
    for (uint8_t byte : {0xF0, 0x7F, 0x7F})
        EXPECT_FALSE(parser.Put(byte, 0, message));
    // Abort drops the collected bytes, so the later 01 01 F7 cannot close it and must yield
    // nothing.
    parser.AbortSysEx();
    for (uint8_t byte : {0x01, 0x01, 0xF7})
        EXPECT_FALSE(parser.Put(byte, 0, message));
    // C0 alone completes nothing, so the second Put with 05 is what returns true; program change
    // then shows status C0.
    EXPECT_TRUE(parser.Put(0xC0, 0, message) || parser.Put(0x05, 0, message));
    EXPECT_EQ(message.Status, 0xC0);
}

}  // namespace
