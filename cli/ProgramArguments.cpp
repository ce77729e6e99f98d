#include "cli/ProgramArguments.h"

#include "cli/ProgramVersion.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace oblen {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int mistake(const QString& name, const QString& problem) {
    print(stderr, name + QStringLiteral(": ") + problem + '\n');
    return kExitUsage;
}

} // namespace

std::optional<int> parseProgramArguments(QCommandLineParser& parser, const QString& name, int argc,
                                         char** argv, PositionalArguments positional) {
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(
        QString::fromUtf8(kSuiteVersion.data(), static_cast<qsizetype>(kSuiteVersion.size())));
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (!parser.parse(arguments)) {
        return mistake(name, parser.errorText());
    }
    if (parser.isSet(help)) {
        // Without an application object Qt cannot know the program's name for the usage line.
        print(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"), name));
        return kExitOk;
    }
    if (parser.isSet(version)) {
        print(stdout, QString::fromStdString(versionLine(name.toStdString())) + '\n');
        return kExitOk;
    }
    if (positional == PositionalArguments::Refused && !parser.positionalArguments().isEmpty()) {
        return mistake(name, QStringLiteral("unexpected argument '%1'")
                                 .arg(parser.positionalArguments().constFirst()));
    }
    return std::nullopt;
}

} // namespace oblen
