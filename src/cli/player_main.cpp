// kantiro-play: the commands that need the MIDI and audio systems (ports, play, render, follow,
// bandview).
// kantiro-cli hands them over to this program, so that the song commands start without
// loading the synthesizer's and the audio systems' libraries.
#include "bandview_command.h"
#include "command_runner.h"
#include "playback_commands.h"

#include "common/ui_language.h"

#include <QCoreApplication>

using namespace kantiro::cli;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kantiro-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KANTIRO_VERSION));
    kantiro::InstallUiLanguage(app, kantiro::DesktopUiLanguage(QString()));
    static const TCommandTable commands{
        {QStringLiteral("ports"), PortsCommand},
        {QStringLiteral("play"), PlayCommand},
        {QStringLiteral("render"), RenderCommand},
        {QStringLiteral("follow"), FollowCommand},
        {QStringLiteral("bandview"), BandViewCommand},
    };
    return RunCommand(commands, QCoreApplication::arguments().mid(1),
                      QCoreApplication::translate("KantiroPlay",
                                                  "Befehle: ports, play, render, follow, bandview (siehe kantiro-cli --help)\n"));
}
