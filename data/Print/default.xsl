<?xml version="1.0" encoding="UTF-8"?>
<!-- Two passes. With Page -1 the day's programmes become print entries:
     Program/Day holds the day's heading, Program/Topics one Topic per
     programme with its channel's number and the texts of its time, name,
     information (in mode 2 the film's longest announcement) and comment.
     With a page number the page's header and footer texts come back in
     Page. A backslash and an "n" stand for a line break. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="Windows-1251"/>

  <xsl:template match="/Print[@Page = -1]" priority="1">
    <Program>
      <Day>
        <xsl:for-each select="Topic[1]">
          <xsl:call-template name="weekday">
            <xsl:with-param name="number" select="@DayOfWeek"/>
          </xsl:call-template>
          <xsl:text>, </xsl:text>
          <xsl:call-template name="date">
            <xsl:with-param name="day" select="@Day"/>
          </xsl:call-template>
        </xsl:for-each>
      </Day>
      <Topics>
        <xsl:for-each select="Topic">
          <Topic Channel="{Channel/@Id}">
            <Time><xsl:value-of select="substring(@Start, 12, 5)"/></Time>
            <Name><xsl:value-of select="Title"/></Name>
            <xsl:if test="/Print/@Mode = 2">
              <Info>
                <xsl:for-each select="Reviews/Review[@Announce = '1']/Plot">
                  <xsl:sort select="string-length(.)" data-type="number" order="descending"/>
                  <xsl:if test="position() = 1"><xsl:value-of select="."/></xsl:if>
                </xsl:for-each>
              </Info>
            </xsl:if>
            <xsl:if test="Comment">
              <Comment><xsl:value-of select="Comment"/></Comment>
            </xsl:if>
          </Topic>
        </xsl:for-each>
      </Topics>
    </Program>
  </xsl:template>

  <xsl:template match="/Print">
    <Page>
      <Header Name="left">Программа телепередач</Header>
      <Header Name="right">
        <xsl:text>с </xsl:text>
        <xsl:call-template name="date"><xsl:with-param name="day" select="@FirstDay"/></xsl:call-template>
        <xsl:text> по </xsl:text>
        <xsl:call-template name="date"><xsl:with-param name="day" select="@LastDay"/></xsl:call-template>
      </Header>
      <Footer Name="left">Kadrum</Footer>
      <Footer Name="right">Страница <xsl:value-of select="@Page"/></Footer>
    </Page>
  </xsl:template>

  <!-- "2024-03-11" as "11 марта 2024". -->
  <xsl:template name="date">
    <xsl:param name="day"/>
    <xsl:value-of select="number(substring($day, 9, 2))"/>
    <xsl:text> </xsl:text>
    <xsl:variable name="month" select="number(substring($day, 6, 2))"/>
    <xsl:choose>
      <xsl:when test="$month = 1">января</xsl:when>
      <xsl:when test="$month = 2">февраля</xsl:when>
      <xsl:when test="$month = 3">марта</xsl:when>
      <xsl:when test="$month = 4">апреля</xsl:when>
      <xsl:when test="$month = 5">мая</xsl:when>
      <xsl:when test="$month = 6">июня</xsl:when>
      <xsl:when test="$month = 7">июля</xsl:when>
      <xsl:when test="$month = 8">августа</xsl:when>
      <xsl:when test="$month = 9">сентября</xsl:when>
      <xsl:when test="$month = 10">октября</xsl:when>
      <xsl:when test="$month = 11">ноября</xsl:when>
      <xsl:otherwise>декабря</xsl:otherwise>
    </xsl:choose>
    <xsl:text> </xsl:text>
    <xsl:value-of select="substring($day, 1, 4)"/>
  </xsl:template>

  <!-- 1 Monday to 7 Sunday. -->
  <xsl:template name="weekday">
    <xsl:param name="number"/>
    <xsl:choose>
      <xsl:when test="$number = 1">Понедельник</xsl:when>
      <xsl:when test="$number = 2">Вторник</xsl:when>
      <xsl:when test="$number = 3">Среда</xsl:when>
      <xsl:when test="$number = 4">Четверг</xsl:when>
      <xsl:when test="$number = 5">Пятница</xsl:when>
      <xsl:when test="$number = 6">Суббота</xsl:when>
      <xsl:otherwise>Воскресенье</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
