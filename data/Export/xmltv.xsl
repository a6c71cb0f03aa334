<?xml version="1.0" encoding="UTF-8"?>
<!-- XMLTV: every channel of the programmes once, named by its title, then
     the programmes with their starts and ends in UTC ("+0000"), titles,
     categories and genres, the film's year and countries and, in mode 2,
     the film's longest announcement as the description. The channel id is
     the program's channel number. The title is the programme's as the
     listing gave it, country and year included where it had them: date
     and country repeat them for guides that read those. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="Windows-1251" indent="yes"/>

  <xsl:key name="channels" match="Topic" use="Channel/@Id"/>

  <xsl:template match="/Export">
    <tv generator-info-name="Kadrum">
      <xsl:for-each select="Topic[generate-id() = generate-id(key('channels', Channel/@Id)[1])]">
        <channel id="{Channel/@Id}">
          <display-name lang="ru"><xsl:value-of select="Channel"/></display-name>
        </channel>
      </xsl:for-each>
      <xsl:apply-templates select="Topic"/>
    </tv>
  </xsl:template>

  <xsl:template match="Topic">
    <programme start="{concat(translate(@Start, '-: ', ''), '00 +0000')}">
      <xsl:if test="string(@Finish) != ''">
        <xsl:attribute name="stop">
          <xsl:value-of select="concat(translate(@Finish, '-: ', ''), '00 +0000')"/>
        </xsl:attribute>
      </xsl:if>
      <xsl:attribute name="channel"><xsl:value-of select="Channel/@Id"/></xsl:attribute>
      <title lang="ru"><xsl:value-of select="Title"/></title>
      <xsl:if test="/Export/@Mode = 2">
        <xsl:for-each select="Reviews/Review[@Announce = '1']/Plot">
          <xsl:sort select="string-length(.)" data-type="number" order="descending"/>
          <xsl:if test="position() = 1 and string(.) != ''">
            <desc lang="ru"><xsl:value-of select="."/></desc>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
      <xsl:if test="@Year">
        <date><xsl:value-of select="@Year"/></date>
      </xsl:if>
      <xsl:for-each select="Category | Genres/Genre">
        <category lang="ru"><xsl:value-of select="."/></category>
      </xsl:for-each>
      <xsl:for-each select="States/State">
        <country lang="ru"><xsl:value-of select="."/></country>
      </xsl:for-each>
    </programme>
  </xsl:template>
</xsl:stylesheet>
