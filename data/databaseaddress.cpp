#include "databaseaddress.h"

#include <QRegularExpression>
#include <QSettings>

DatabaseAddress DatabaseAddress::file(QString fileName) {
    return {Kind::File, std::move(fileName)};
}

DatabaseAddress DatabaseAddress::server(QString connectionString) {
    return {Kind::Server, std::move(connectionString)};
}

DatabaseAddress DatabaseAddress::configured() {
    const QString fromEnvironment = qEnvironmentVariable("GZGL_DATABASE").trimmed();
    if (!fromEnvironment.isEmpty())
        return server(fromEnvironment);
    const QSettings settings(QStringLiteral("gzgl.ini"), QSettings::IniFormat);
    const QString fromFile = settings.value(QStringLiteral("database/server")).toString().trimmed();
    return fromFile.isEmpty() ? file() : server(fromFile);
}

// Both forms libpq reads may carry a password: "postgresql://user:secret@host/db" and
// "host=... password=secret".
QString DatabaseAddress::shownName() const {
    if (!isServer())
        return m_location;
    static const QRegularExpression inUri(QStringLiteral(R"(^(\w+://[^:/@]*):[^@]*@)"));
    static const QRegularExpression asKeyword(QStringLiteral(R"(\bpassword\s*=\s*('[^']*'|\S+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString shown = m_location;
    shown.replace(inUri, QStringLiteral("\\1@"));
    shown.replace(asKeyword, QStringLiteral("password=***"));
    static const QRegularExpression inQuery(QStringLiteral(R"(([?&]password=)[^&]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    shown.replace(inQuery, QStringLiteral("\\1***"));
    return shown;
}
