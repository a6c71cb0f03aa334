<?xml version="1.0" encoding="Windows-1251"?>
<!-- An announcement in the dossier dialog: its titles, directors, year and
     countries, its text and the sources it came from (the Review element).
     A backslash and an "n" in the text stand for a line break. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <xsl:template match="/Review">
    <html>
      <head>
        <style type="text/css">
body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #222222; margin: 8px; }
div.title { font-weight: bold; color: #2b4b73; font-size: 10pt; }
div.original { color: #555555; }
div.facts { color: #555555; margin: 4px 0 8px 0; }
div.caption { font-weight: bold; color: #2b4b73; border-bottom: 1px solid #4a6f9c; margin: 8px 0 4px 0; }
        </style>
      </head>
      <body>
        <xsl:for-each select="Translations/Translation[@Russian='1']">
          <div class="title"><xsl:value-of select="."/></div>
        </xsl:for-each>
        <xsl:for-each select="Translations/Translation[@Russian='0']">
          <div class="original"><xsl:value-of select="."/></div>
        </xsl:for-each>
        <div class="facts">
          <xsl:for-each select="States/State">
            <xsl:if test="position() &gt; 1">, </xsl:if>
            <xsl:value-of select="."/>
          </xsl:for-each>
          <xsl:if test="@Year">
            <xsl:if test="States/State">, </xsl:if>
            <xsl:value-of select="@Year"/>
          </xsl:if>
          <xsl:for-each select="Credits/Director">
            <br/>Режиссёр: <xsl:value-of select="Russian"/>
            <xsl:if test="string(Native)"> (<xsl:value-of select="Native"/>)</xsl:if>
          </xsl:for-each>
        </div>
        <div>
          <xsl:call-template name="lines">
            <xsl:with-param name="text" select="Plot"/>
          </xsl:call-template>
        </div>
        <xsl:if test="Experts/*">
          <div class="caption">Источник</div>
          <xsl:for-each select="Experts/*">
            <div><xsl:value-of select="Title"/></div>
          </xsl:for-each>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '\n')">
        <xsl:value-of select="substring-before($text, '\n')"/>
        <br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '\n')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
