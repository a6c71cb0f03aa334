<?xml version="1.0" encoding="UTF-8"?>
<!-- The programme as plain text: a line with the date and weekday for every
     day, the channel's title for every channel of a day, then one line per
     programme, its start and its title. Mode 2 adds the film's longest
     announcement on the lines after it. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="Windows-1251"/>

  <xsl:template match="/Export">
    <!-- Read once, not for every programme. -->
    <xsl:variable name="mode" select="number(@Mode)"/>
    <xsl:text>Программа телепередач с </xsl:text>
    <xsl:call-template name="date">
      <xsl:with-param name="day" select="@FirstDay"/>
    </xsl:call-template>
    <xsl:text> по </xsl:text>
    <xsl:call-template name="date">
      <xsl:with-param name="day" select="@LastDay"/>
    </xsl:call-template>
    <xsl:text>&#10;</xsl:text>
    <xsl:for-each select="Topic">
      <xsl:variable name="previous" select="preceding-sibling::Topic[1]"/>
      <xsl:if test="not($previous) or $previous/@Day != @Day">
        <xsl:text>&#10;</xsl:text>
        <xsl:call-template name="date">
          <xsl:with-param name="day" select="@Day"/>
        </xsl:call-template>
        <xsl:text>, </xsl:text>
        <xsl:call-template name="weekday">
          <xsl:with-param name="number" select="@DayOfWeek"/>
        </xsl:call-template>
        <xsl:text>&#10;</xsl:text>
      </xsl:if>
      <xsl:if test="not($previous) or $previous/@Day != @Day or $previous/Channel/@Id != Channel/@Id">
        <xsl:text>&#10;  </xsl:text>
        <xsl:value-of select="Channel"/>
        <xsl:text>&#10;</xsl:text>
      </xsl:if>
      <xsl:text>    </xsl:text>
      <xsl:value-of select="substring(@Start, 12, 5)"/>
      <xsl:text> </xsl:text>
      <xsl:value-of select="Title"/>
      <xsl:text>&#10;</xsl:text>
      <xsl:if test="$mode = 2">
        <xsl:for-each select="Reviews/Review[@Announce = '1']/Plot">
          <xsl:sort select="string-length(.)" data-type="number" order="descending"/>
          <xsl:if test="position() = 1">
            <xsl:text>          </xsl:text>
            <xsl:value-of select="."/>
            <xsl:text>&#10;</xsl:text>
          </xsl:if>
        </xsl:for-each>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- "2024-03-11" as "11.03.2024". -->
  <xsl:template name="date">
    <xsl:param name="day"/>
    <xsl:value-of select="concat(substring($day, 9, 2), '.', substring($day, 6, 2), '.', substring($day, 1, 4))"/>
  </xsl:template>

  <!-- 1 Monday to 7 Sunday. -->
  <xsl:template name="weekday">
    <xsl:param name="number"/>
    <xsl:choose>
      <xsl:when test="$number = 1">понедельник</xsl:when>
      <xsl:when test="$number = 2">вторник</xsl:when>
      <xsl:when test="$number = 3">среда</xsl:when>
      <xsl:when test="$number = 4">четверг</xsl:when>
      <xsl:when test="$number = 5">пятница</xsl:when>
      <xsl:when test="$number = 6">суббота</xsl:when>
      <xsl:otherwise>воскресенье</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
