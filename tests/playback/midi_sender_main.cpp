// kantiro_test_midi_sender: a JACK MIDI source for black-box tests of `kantiro-cli follow`.
//   kantiro_test_midi_sender CLIENT STEP...
// It registers CLIENT:out, waits until something reads it, then sends the steps one after the
// other from 100 ms on: start, stop, continue, spp:SIXTEENTHS, clocks:BPM:COUNT (the first at
// once, then one every clock interval), wait:MS, cc:CHANNEL:NUMBER:VALUE, pc:CHANNEL:PROGRAM,
// note:CHANNEL:NOTE:VELOCITY (channels 1-16). It prints "start T" with the steady clock's
// microseconds of the first step, and "done LATE" once everything has left, LATE being the
// microseconds the latest message left after its time at worst (a server that stalled).
// Exit codes: 0 sent, 2 bad step, 3 no JACK server, 4 nobody connected within 15 s.
#include "jack_midi_sender.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using kantiro::test::TJackMidiSender;

namespace {

std::vector<int> Numbers(const std::string& step)
{
    std::vector<int> numbers;
    std::stringstream parts(step);
    std::string part;
    std::getline(parts, part, ':');
    while (std::getline(parts, part, ':'))
        numbers.push_back(std::atoi(part.c_str()));
    return numbers;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: %s CLIENT SCHRITT...\n", argv[0]);
        return 2;
    }
    TJackMidiSender sender(argv[1]);
    if (!sender.Ok()) {
        std::fprintf(stderr, "kein JACK-Server\n");
        return 3;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!sender.Connected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!sender.Connected()) {
        std::fprintf(stderr, "niemand liest %s\n", sender.PortName().c_str());
        return 4;
    }
    const int64_t start = TJackMidiSender::NowUs() + 100'000;
    double cursor = static_cast<double>(start);
    const auto at = [&] { return static_cast<int64_t>(cursor); };
    for (int i = 2; i < argc; ++i) {
        const std::string step = argv[i];
        const std::vector<int> n = Numbers(step);
        const auto channel = [&](size_t index) { return static_cast<uint8_t>((n.at(index) - 1) & 15); };
        const auto byte = [&](size_t index) { return static_cast<uint8_t>(n.at(index) & 127); };
        try {
            if (step == "start") {
                sender.Send(at(), {0xFA});
            } else if (step == "stop") {
                sender.Send(at(), {0xFC});
            } else if (step == "continue") {
                sender.Send(at(), {0xFB});
            } else if (step.rfind("spp:", 0) == 0) {
                sender.Send(at(), {0xF2, static_cast<uint8_t>(n.at(0) & 127), static_cast<uint8_t>((n.at(0) >> 7) & 127)});
            } else if (step.rfind("clocks:", 0) == 0) {
                const double interval = 60e6 / (n.at(0) * 24.0);
                for (int k = 0; k < n.at(1); ++k, cursor += interval) {
                    while (!sender.Send(at(), {0xF8}))
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            } else if (step.rfind("wait:", 0) == 0) {
                cursor += n.at(0) * 1000.0;
            } else if (step.rfind("cc:", 0) == 0) {
                sender.Send(at(), {static_cast<uint8_t>(0xB0 | channel(0)), byte(1), byte(2)});
            } else if (step.rfind("pc:", 0) == 0) {
                sender.Send(at(), {static_cast<uint8_t>(0xC0 | channel(0)), byte(1)});
            } else if (step.rfind("note:", 0) == 0) {
                sender.Send(at(), {static_cast<uint8_t>(0x90 | channel(0)), byte(1), byte(2)});
            } else {
                throw std::out_of_range(step);
            }
        } catch (const std::out_of_range&) {
            std::fprintf(stderr, "unbekannter Schritt: %s\n", step.c_str());
            return 2;
        }
    }
    std::printf("start %lld\n", static_cast<long long>(start));
    std::fflush(stdout);
    while (sender.Pending() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("done %lld\n", static_cast<long long>(sender.WorstLatenessUs()));
    std::fflush(stdout);
    return 0;
}
