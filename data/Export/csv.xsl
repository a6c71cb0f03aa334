<?xml version="1.0" encoding="UTF-8"?>
<!-- One line per programme: broadcast day, start, finish, channel, title,
     category and, in mode 2, the film's longest announcement. Fields are
     separated by ";" and quoted, quotes inside doubled, as spreadsheets set
     to Russian read them. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="Windows-1251"/>

  <xsl:template match="/Export">
    <xsl:variable name="mode" select="number(@Mode)"/>
    <xsl:text>"День";"Начало";"Окончание";"Канал";"Передача";"Категория"</xsl:text>
    <xsl:if test="@Mode = 2">;"Анонс"</xsl:if>
    <xsl:text>&#10;</xsl:text>
    <xsl:for-each select="Topic">
      <xsl:call-template name="field"><xsl:with-param name="text" select="@Day"/></xsl:call-template>
      <xsl:text>;</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="text" select="@Start"/></xsl:call-template>
      <xsl:text>;</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="text" select="@Finish"/></xsl:call-template>
      <xsl:text>;</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="text" select="Channel"/></xsl:call-template>
      <xsl:text>;</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="text" select="Title"/></xsl:call-template>
      <xsl:text>;</xsl:text>
      <xsl:call-template name="field"><xsl:with-param name="text" select="Category"/></xsl:call-template>
      <xsl:if test="$mode = 2">
        <xsl:text>;</xsl:text>
        <!-- The longest announcement is handed over as its node: a field
             made as a result tree fragment for every programme costs time
             that grows with the square of their number. -->
        <xsl:variable name="plots" select="Reviews/Review[@Announce = '1']/Plot"/>
        <xsl:if test="not($plots)">""</xsl:if>
        <xsl:for-each select="$plots">
          <xsl:sort select="string-length(.)" data-type="number" order="descending"/>
          <xsl:if test="position() = 1">
            <xsl:call-template name="field"><xsl:with-param name="text" select="."/></xsl:call-template>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
      <xsl:text>&#10;</xsl:text>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="field">
    <xsl:param name="text"/>
    <xsl:text>"</xsl:text>
    <xsl:call-template name="double-quotes">
      <xsl:with-param name="text" select="string($text)"/>
    </xsl:call-template>
    <xsl:text>"</xsl:text>
  </xsl:template>

  <xsl:template name="double-quotes">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '&quot;')">
        <xsl:value-of select="substring-before($text, '&quot;')"/>
        <xsl:text>""</xsl:text>
        <xsl:call-template name="double-quotes">
          <xsl:with-param name="text" select="substring-after($text, '&quot;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
