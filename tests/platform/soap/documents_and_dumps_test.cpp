// XML documents held by members, masked message dumps, the narrow integer forms and partners'
// namespaces from their host settings.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/soap/error.h"
#include "platform/soap/message_dump.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xml_values.h"

namespace {

TEST(XmlDocument, KeepsPrefixesThatItsContentNames) {
    const soap::XmlDocumentRef document = soap::XmlDocument::parse(
        R"(<?xml version="1.0"?><xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
             xmlns:msdata="urn:schemas-microsoft-com:xml-msdata" id="NewDataSet">
             <xs:element name="Table" type="xs:string" msdata:Ordinal="1"/></xs:schema>)");
    EXPECT_EQ(document->rootName(), "schema");
    EXPECT_EQ(document->rootNamespace(), "http://www.w3.org/2001/XMLSchema");
    // The copy stands alone: read again, its type attribute's prefix is still declared.
    QXmlStreamReader again(document->xml());
    while (!again.atEnd() && !(again.isStartElement() && again.name() == u"element"))
        again.readNext();
    ASSERT_FALSE(again.hasError()) << again.errorString().toStdString();
    EXPECT_EQ(again.attributes().value(QLatin1String("type")), u"xs:string");
    EXPECT_EQ(again.namespaceUri(), u"http://www.w3.org/2001/XMLSchema");
    EXPECT_EQ(again.attributes().value(QStringLiteral("urn:schemas-microsoft-com:xml-msdata"),
                                       QStringLiteral("Ordinal")),
              u"1");
}

TEST(XmlDocument, RefusesWhatIsNoSingleSafeDocument) {
    for (const char* text : {"", "texto", "<a><b></a>", "<a/><b/>", "<a/>x",
                             "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"})
        EXPECT_THROW(soap::XmlDocument::parse(text), soap::Error) << text;
}

TEST(MessageDump, MasksTheSecretElementsWhateverTheirNamespace) {
    const QByteArray message = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
        <s:Body><p:Autenticar xmlns:p="http://parceiro/"><p:Login>operador.frigorifico</p:Login>
        <p:Senha>s3nh@-Secreta</p:Senha><Senha/><Placa>ABC1D23</Placa></p:Autenticar>
        </s:Body></s:Envelope>)";
    const QString dump = soap::messageDump(message, QSet<QString>{"Login", "Senha"});
    EXPECT_FALSE(dump.contains("operador.frigorifico")) << dump.toStdString();
    EXPECT_FALSE(dump.contains("s3nh@")) << dump.toStdString();
    EXPECT_EQ(dump.count("***"), 2) << "an empty secret stays empty";
    EXPECT_TRUE(dump.contains("ABC1D23"));
    const QString broken = soap::messageDump("<a><Senha>s3nh@</a>", QSet<QString>{"Senha"});
    EXPECT_FALSE(broken.contains("s3nh@")) << broken.toStdString();
}

TEST(XmlValues, NarrowIntegersKeepTheirRange) {
    EXPECT_EQ(soap::parseInt16(u"-32768"), -32768);
    EXPECT_EQ(soap::parseInt16(u" 32767 "), 32767);
    EXPECT_EQ(soap::parseUInt8(u"255"), 255);
    EXPECT_EQ(soap::parseUInt8(u"0"), 0);
    for (const char16_t* text : {u"32768", u"-32769", u"1.0", u""})
        EXPECT_THROW(soap::parseInt16(text), soap::Error);
    for (const char16_t* text : {u"256", u"-1", u"x"})
        EXPECT_THROW(soap::parseUInt8(text), soap::Error);
}

TEST(Namespaces, APartnerHostComesFromTheSettings) {
    soap::NamespaceSettings saved = soap::namespaceSettings();
    soap::namespaceSettings().partnerHosts.insert("sivirafull", "https://rastreio.example");
    EXPECT_EQ(soap::namespaceUri("@host:sivirafull/sivirafull/Service.asmx"),
              "https://rastreio.example/sivirafull/Service.asmx");
    EXPECT_EQ(soap::namespaceUri("@host:sivirafull"), "https://rastreio.example");
    EXPECT_EQ(soap::namespaceUri("@host:outro/"), "/") << "an unset host leaves the path alone";
    soap::namespaceSettings() = saved;
}

}  // namespace
