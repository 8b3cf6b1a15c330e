// The host's command line.
#include "host/options.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <stdexcept>

namespace {

int number(const QCommandLineParser& parser, const QString& name, int low, int high) {
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high)
        throw std::runtime_error(QStringLiteral("--%1 must be a whole number from %2 to %3")
                                     .arg(name)
                                     .arg(low)
                                     .arg(high)
                                     .toStdString());
    return value;
}

// The module beside the host's executable; otherwise the one of the build the host comes from.
QString defaultModuleFile() {
    const QString beside = QCoreApplication::applicationDirPath() + "/libboletimabate.so";
    return QFileInfo::exists(beside) ? beside
                                     : QStringLiteral(ZELNA_MODULE_FOLDER "/libboletimabate.so");
}

// Qt's own options, which --help-all lists: the application takes them out of its arguments,
// and the host's parser knows them only to read the command line before any application object
// exists (those of the X11 platform are listed on X11 alone, and are known whatever the platform).
void describeQtOptions(QCommandLineParser& parser) {
    static const char* const kWithValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "name",
        "visual",      "geometry",           "icon",          "title",   "style",
        "stylesheet",  "qmljsdebugger"};
    static const char* const kFlags[] = {"reverse", "nograb", "dograb", "widgetcount"};
    const auto add = [&parser](const char* name, const QString& valueName) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setValueName(valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : kWithValue)
        add(name, QStringLiteral("value"));
    for (const char* name : kFlags)
        add(name, {});
}

// The host's options, the module's default file shown in the help. Options are read as Qt reads
// its own: a word after one dash is one option (-platform, -headless).
void describeOptions(QCommandLineParser& parser, const HostOptions& defaults) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        "Opens an installation and the slaughter bulletin module on it.");
    parser.addPositionalArgument("data-directory", "The installation's data directory.");
    parser.addOptions({
        {"user", "The server user of the session.", "user", defaults.user},
        {"company", "The session's company.", "code", QString::number(defaults.company)},
        {"language", "1 Portuguese, 2 Spanish, 3 English.", "number",
         QString::number(defaults.language)},
        {"non-modal", "Opens the bulletin window without modality."},
        {"module", "The module library's file.", "file", defaults.moduleFile},
        {"headless", "Runs the main job headless and prints to PDF files in the folder.", "folder"},
    });
    parser.addHelpOption();
    describeQtOptions(parser);
}

// The value of an option, which must not be blank.
QString given(const QCommandLineParser& parser, const QString& name, const char* refusal) {
    QString value = parser.value(name);
    if (value.trimmed().isEmpty())
        throw std::runtime_error(refusal);
    return value;
}

}  // namespace

HostCommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    describeOptions(parser, {});
    HostCommandLine read;
    // Past a refusal the parser reads on: the options it read hold.
    if (!parser.parse(arguments))
        read.error = parser.errorText();
    if (parser.isSet("help") || parser.isSet("help-all"))
        read.mode = HostMode::Help;
    else if (parser.isSet("headless"))
        read.mode = HostMode::Headless;
    read.platform = parser.value("platform");
    return read;
}

HostOptions parseHostOptions(const QStringList& arguments) {
    HostOptions options;
    options.moduleFile = defaultModuleFile();
    QCommandLineParser parser;
    describeOptions(parser, options);
    if (!parser.parse(arguments))
        throw std::runtime_error(parser.errorText().toStdString() + "\n" +
                                 parser.helpText().toStdString());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw std::runtime_error("one data directory is needed\n" +
                                 parser.helpText().toStdString());
    options.dataDirectory = positional.front();
    options.user = given(parser, "user", "--user must not be empty").trimmed().toUpper();
    options.company = number(parser, "company", 1, 9999);
    options.language = number(parser, "language", 1, 3);
    options.modal = !parser.isSet("non-modal");
    options.moduleFile = given(parser, "module", "no module file given");
    if (parser.isSet("headless"))
        options.headlessFolder =
            given(parser, "headless", "--headless needs the folder to print into");
    return options;
}

void printHostHelp(const QCoreApplication& application) {
    HostOptions defaults;
    defaults.moduleFile = defaultModuleFile();
    QCommandLineParser parser;
    describeOptions(parser, defaults);
    parser.process(application);
}
