<?xml version="1.0" encoding="Windows-1251"?>
<!-- The encyclopedia statistics: the counts of the Catalogue element, one
     table row each, in groups of films, people and the rest. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <xsl:template match="/Catalogue">
    <html>
      <head>
        <style type="text/css">
body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #222222; margin: 8px; }
div.caption { font-weight: bold; color: #2b4b73; border-bottom: 1px solid #4a6f9c; margin: 8px 0 4px 0; }
table { border-collapse: collapse; width: 100%; }
td { padding: 2px 6px 2px 0; }
td.count { text-align: right; width: 1%; white-space: nowrap; font-weight: bold; }
        </style>
      </head>
      <body>
        <div class="caption">Фильмы</div>
        <table>
          <xsl:call-template name="row"><xsl:with-param name="title">Фильмов</xsl:with-param><xsl:with-param name="count" select="Movies"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Названий</xsl:with-param><xsl:with-param name="count" select="Translations"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Названий на русском языке</xsl:with-param><xsl:with-param name="count" select="TranslationsR"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Названий на языке оригинала</xsl:with-param><xsl:with-param name="count" select="TranslationsN"/></xsl:call-template>
        </table>
        <div class="caption">Персоны</div>
        <table>
          <xsl:call-template name="row"><xsl:with-param name="title">Всего персон</xsl:with-param><xsl:with-param name="count" select="Persons"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Режиссёров</xsl:with-param><xsl:with-param name="count" select="Directors"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Актёров</xsl:with-param><xsl:with-param name="count" select="Actors"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Операторов</xsl:with-param><xsl:with-param name="count" select="Camermans"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Композиторов</xsl:with-param><xsl:with-param name="count" select="Composers"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Монтажёров</xsl:with-param><xsl:with-param name="count" select="Editors"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Продюсеров</xsl:with-param><xsl:with-param name="count" select="Producers"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Сценаристов</xsl:with-param><xsl:with-param name="count" select="Writers"/></xsl:call-template>
        </table>
        <div class="caption">Фестивали и компании</div>
        <table>
          <xsl:call-template name="row"><xsl:with-param name="title">Фестивалей</xsl:with-param><xsl:with-param name="count" select="Festivals"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Номинаций</xsl:with-param><xsl:with-param name="count" select="Nominations"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Наград</xsl:with-param><xsl:with-param name="count" select="Awards"/></xsl:call-template>
          <xsl:call-template name="row"><xsl:with-param name="title">Компаний</xsl:with-param><xsl:with-param name="count" select="Companies"/></xsl:call-template>
        </table>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="row">
    <xsl:param name="title"/>
    <xsl:param name="count"/>
    <tr>
      <td><xsl:value-of select="$title"/>:</td>
      <td class="count"><xsl:value-of select="$count"/></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
